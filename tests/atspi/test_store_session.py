"""The settings file under a whole session of the running game, as a player meets it: the game
is its own process on a private X server under a window manager (openbox), typed at through the X keyboard and read over the
accessibility bus, while the test plays another copy of the program writing the same file.

Usage: test_store_session.py GAME SCENARIO

- restore: every Restore brings back one Save, even while another copy saves again and again.
- unkept: writes that fail are told, and nothing is lost by them: Clear on a read-only file
  leaves the record and its entry; a game whose start could not be written (another copy held
  the file) still sets its record with the start it was played from."""

import os
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session import Session  # noqa: E402

# Two saved games that another copy writes in turn, each as one whole new file, the way the
# program replaces its file: each started from its own position and saved with no move made.
SAVES = ["BBCCDDEEFFGGHHIIJJ", "LLKKJJIIHHGGFFEEDD"]


def saved_section(text):
    section, values = None, {}
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("["):
            section = line.strip("[]")
        elif section == "Saved" and "=" in line:
            key, value = line.split("=", 1)
            values[key] = value
    return values


def writer(path, pause):
    """Another copy saving again and again, as the program changes its file: under the lock
    file's system lock, the file read, its [Saved] section replaced, the whole new text renamed
    over the old one, every other line kept."""
    import fcntl
    pid = os.fork()
    if pid:
        return pid
    n = 0
    while True:
        if os.path.exists(pause):  # the test's own Save comes next: out of its way
            time.sleep(0.005)
            continue
        position = SAVES[n % 2]
        saved = "[Saved]\nposition=%s0\ntime=%d\nmoves=0\nstart=%s\n" % (position, 1000 + n % 2, position)
        with open(path + ".lock", "a") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            with open(path) as f:
                lines = f.read().splitlines(keepends=True)
            kept, section = [], None
            for line in lines:
                if line.startswith("["):
                    section = line.strip().strip("[]")
                if section != "Saved":
                    kept.append(line)
            temporary = path + ".other.tmp"
            with open(temporary, "w") as f:
                f.write("".join(kept) + saved)
            os.rename(temporary, path)
        n += 1
        time.sleep(0.003)  # the lock is free between two saves


def restore(game, rounds=60):
    initial = "[Saved]\nposition=%s0\ntime=1000\nmoves=0\nstart=%s\n" % (SAVES[0], SAVES[0])
    with Session(game, config=initial) as session:
        session._spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        session.start_game()
        import reader
        app = reader.game_application()
        reader.focus_window("^Zentu  v1.0$")
        import pyatspi
        frame = reader.wait_find(app, role=pyatspi.ROLE_FRAME, name="Zentu  v1.0")
        reader.wait_for(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), 10, "the game's window active")
        path = os.path.join(session.config_home, "zentu.ini")
        pause = os.path.join(session.dir, "pause")
        other = writer(path, pause)
        mixed = []
        try:
            for round in range(rounds):
                if os.path.exists(pause):
                    os.remove(pause)
                reader.key("Control", "r")
                reader.wait_find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes")
                reader.key("Return")  # Yes: restore
                reader.wait_for(lambda: reader.find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes") is None, 10, "the question to close")
                reader.wait_for(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), 10, "the game's window active")
                open(pause, "w").close()
                time.sleep(0.05)
                # Saved again by the game itself: the position it shows and the start it keeps.
                reader.key("Control", "s")
                reader.wait_find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes")
                reader.key("Return")  # Yes: replace the saved game
                reader.wait_for(lambda: reader.find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes") is None, 10, "the question to close")
                reader.wait_for(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), 10, "the game's window active")
                saved = saved_section(session.ini())
                if saved["position"][:18] != saved["start"]:
                    mixed.append("round %d: position %s with start %s" % (round + 1, saved["position"], saved["start"]))
        except AssertionError:
            for n in reader.descendants(app):
                try:
                    if n.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG, pyatspi.ROLE_LABEL):
                        print(n.getRoleName(), repr(n.name))
                except Exception:
                    pass
            raise
        finally:
            os.kill(other, signal.SIGKILL)
            os.waitpid(other, 0)
        if mixed:
            print("restores that mixed two saves:\n" + "\n".join(mixed))
            return 1
        print("every restore was one save (%d rounds)" % rounds)
        return 0


# One wheel turn from solved: every upper hand at eleven, the lower hands at twelve; Ctrl+keypad
# 7 with all pins up solves it. Stored as a fastest time that the solve beats.
ONE_TURN_FROM_SOLVED = "LLLALLLALALALLLALL"
RECORD_INI = "[Fastest]\ntime=999999999\nname=Ann Lee\ndate=01/02/2025\nstate=%s\n" % ONE_TURN_FROM_SOLVED


def sections(text):
    found, section = {}, None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("["):
            section = line.strip("[]")
            found[section] = {}
        elif section and "=" in line:
            key, value = line.split("=", 1)
            found[section][key] = value
    return found


def unkept(game):
    import fcntl
    with Session(game, config=RECORD_INI) as session:
        session._spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        session.start_game()
        import pyatspi
        import reader
        app = reader.game_application()
        frame = reader.wait_find(app, role=pyatspi.ROLE_FRAME, name="Zentu  v1.0")
        reader.focus_window("^Zentu  v1.0$")
        reader.wait_for(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), 10, "the game's window active")
        path = os.path.join(session.config_home, "zentu.ini")
        failures = []

        # Clear on a read-only file: told once, and the record and its entry stay.
        os.chmod(path, 0o444)
        reader.wait_find(app, role=pyatspi.ROLE_MENU_ITEM, name="Fastest Time")
        reader.do_action(reader.wait_find(app, role=pyatspi.ROLE_MENU_ITEM, name="Clear"), "Press")
        alert = reader.wait_find(app, role=pyatspi.ROLE_ALERT, predicate=lambda n: "could not be cleared" in
                                 " ".join(c.name for c in reader.descendants(n)))
        reader.do_action(reader.find(alert, role=pyatspi.ROLE_PUSH_BUTTON, name="OK"), "Press")
        reader.wait_for(lambda: reader.find(app, role=pyatspi.ROLE_ALERT) is None, 10, "the box to close")
        if "Fastest" not in sections(session.ini()):
            failures.append("Clear on a read-only file removed the record")
        if reader.find(app, role=pyatspi.ROLE_MENU_ITEM, name="Fastest Time") is None:
            failures.append("Clear on a read-only file removed the record's entry")
        os.chmod(path, 0o644)

        # The record's replay while another copy holds the file: its start cannot be written.
        before = sections(session.ini()).get("temp", {}).get("temp")
        with open(path + ".lock", "a") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            entry = reader.wait_find(app, role=pyatspi.ROLE_MENU_ITEM, name_contains="Ann Lee")
            reader.do_action(entry, "Press")
            reader.do_action(reader.wait_find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes"), "Press")
            told = reader.wait_find(app, role=pyatspi.ROLE_ALERT, timeout=20, predicate=lambda n: "could not be kept" in
                                    " ".join(c.name for c in reader.descendants(n)))
            reader.do_action(reader.find(told, role=pyatspi.ROLE_PUSH_BUTTON, name="OK"), "Press")
        reader.wait_for(lambda: reader.find(app, role=pyatspi.ROLE_ALERT) is None, 10, "the box to close")
        if sections(session.ini()).get("temp", {}).get("temp") != before:
            failures.append("the start was written after all")
        reader.focus_window("^Zentu  v1.0$")
        reader.wait_for(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), 10, "the game's window active")
        reader.key("Num_Lock")
        reader.key("Control", "KP_7")
        field = reader.wait_find(app, role=pyatspi.ROLE_TEXT, predicate=lambda n: n.getState().contains(pyatspi.STATE_EDITABLE))
        question = reader.find(app, role=pyatspi.ROLE_DIALOG, name="New Fastest Time!")
        reader.do_action(reader.find(question, role=pyatspi.ROLE_PUSH_BUTTON, name="OK"), "Press")
        solved = reader.wait_find(app, role=pyatspi.ROLE_DIALOG, predicate=lambda n: "Total moves: 1." in n.description)
        reader.do_action(reader.find(solved, role=pyatspi.ROLE_PUSH_BUTTON, name="OK"), "Press")
        reader.wait_for(lambda: sections(session.ini()).get("Fastest", {}).get("time") != "999999999", 10, "the new record")
        state = sections(session.ini())["Fastest"].get("state")
        if state != ONE_TURN_FROM_SOLVED:
            failures.append("the record stored the start %s, not the game's own %s" % (state, ONE_TURN_FROM_SOLVED))
        if failures:
            print("\n".join(failures))
            return 1
        print("every failed write was told, and nothing was lost")
        return 0


SCENARIOS = {"restore": restore, "unkept": unkept}

if __name__ == "__main__":
    sys.exit(SCENARIOS[sys.argv[2]](sys.argv[1]))
