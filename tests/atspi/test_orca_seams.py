"""Where the game's features meet the screen reader, heard through Orca itself (its debug log
standing in for speech) on a private X desktop: Where Am I on a dial after a move tells the
dial's hours, not the move; "new game" after the New question and the solved dialog's
sentences are each heard once; the Statistics window's plots and the Optimal Solve window's
par are heard as the windows open, and its bar as "k of N"; Save is heard.

Under Orca's laptop layout, which leaves the keypad to the game, a pin flipped by the keypad is
heard.

Usage: test_orca_seams.py GAME [desktop|laptop]. Exits with 77 (skipped) when Orca or openbox is not installed.
Prints what Orca said at each step."""

import json
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session import Hearing, Session  # noqa: E402

SKIPPED = 77

# Two games of the player's in the history, for the plots to tell of.
CONFIG = """[History]
1=2026-12-18T20:14:03,95000,14,9,player
2=2026-12-19T08:30:11,62000,11,9,player
"""


def OrcaMajor():
    """The major version of the Orca installed ("orca 48.6" gives 48); 0 when it cannot tell."""
    for command in (["dpkg-query", "-W", "-f=${Version}", "orca"], ["orca", "--version"]):
        try:
            words = subprocess.run(command, capture_output=True, text=True, timeout=30).stdout.split()
            return int(words[-1].split(".")[0].split(":")[-1])
        except (OSError, ValueError, IndexError, subprocess.TimeoutExpired):
            continue
    return 0


def count(heard, words):
    """How many utterances hold the words."""
    return len([t for t in heard if words in t])


def play(app, reader, steps):
    import pyatspi
    reader.wait_find(app, role=pyatspi.ROLE_DIAL, name="Top-left dial")
    steps.wait(lambda s: any(t.startswith("Top-left dial") for t in s), "the focused dial")
    steps.step("the game starts")

    # Where Am I after a move tells the dial, with its hours, and nothing of the move.
    reader.key("Control", "KP_7")
    steps.wait(lambda s: any(t.startswith("move 1, top-left wheel, ") for t in s), "the move")
    heard = steps.step("Ctrl+keypad 7")
    assert count(heard, "move 1, ") == 1, heard
    if OrcaMajor() < 46:
        reader.key("KP_Enter")
        steps.wait(lambda s: any("o'clock" in t for t in s), "Where Am I")
        heard = steps.step("Where Am I (keypad Enter)")
        assert not [t for t in heard if "move 1" in t or "wheel" in t], heard
        assert any("Top-left dial" in t for t in heard), heard
    else:
        # Orca 46 and later under this private X server leave keypad Enter to the game, where
        # it turns the wheel: their Where Am I is not reached by a key here.
        print("   (Where Am I left out: Orca %d takes no keypad Enter here)" % OrcaMajor())

    # Save is heard.
    reader.key("Control", "s")
    steps.wait(lambda s: "game saved" in s, "the save")
    steps.step("Ctrl+S")

    # "new game" once after the question.
    reader.key("Control", "n")
    steps.wait(lambda s: any("Yes" in t for t in s), "the question")
    steps.step("Ctrl+N")
    reader.key("Return")
    steps.wait(lambda s: "new game" in s, "the new game")
    heard = steps.step("Enter (Yes)")
    assert count(heard, "new game") == 1, heard

    # The Statistics window's plots are heard as it opens.
    reader.key("F4")
    steps.wait(lambda s: any("Time of your last 2 games" in t for t in s), "the plots")
    heard = steps.step("F4")
    assert count(heard, "Moves beside par of your last 2 games: from 11 to 14 moves") == 1, heard
    assert count(heard, "Time of your last 2 games") == 1, heard
    reader.key("Escape")
    steps.step("Escape")

    # The Optimal Solve window tells the par as it opens; the run's solved dialog is heard once.
    reader.key("Control", "o")
    # "Go push button." before Orca 46, "Go button." after.
    steps.wait(lambda s: any(t.startswith("Go ") and "button" in t for t in s), "the Optimal Solve window")
    heard = steps.step("Ctrl+O")
    assert any(t.startswith("Par ") or " Par " in t for t in heard), heard
    reader.key("space")
    steps.wait(lambda s: any("Total moves: " in t for t in s), "the solved dialog", 120)
    heard = steps.step("Space on Go: the run")
    # The bar's figure is heard as the moves played of the par, never as a percentage.
    moves = int([t for t in heard if "Total moves: " in t][0].split("Total moves: ")[1].split(".")[0])
    assert count(heard, "%d of %d" % (moves, moves)) == 1, heard
    assert not [t for t in heard if t.endswith(" percent.")], heard
    if OrcaMajor() < 46:
        assert count(heard, "Optimal Solve played the fewest moves to solve the puzzle.") == 1, heard
        assert count(heard, "Total moves: ") == 1, heard
    else:
        # Orca 46 and later read a dialog by its description alone, twice, and not its long
        # labels, which Orca 43 reads itself: the dialog's sentences are tuned to Orca 43.
        print("   (the solved dialog's sentences are counted only with Orca before 46)")
    reader.key("Return")
    steps.step("Enter on OK")


def start_orca_laptop(session):
    """Orca as Session.start_orca starts it, with its laptop keyboard layout, which leaves the
    keypad to the game."""
    prefs = os.path.join(session.dir, "orca-laptop-prefs")
    os.mkdir(prefs)
    with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
        json.dump({"general": {"keyboardLayout": 2, "firstStart": False}, "pronunciations": {}, "keybindings": {},
                   "profiles": {"default": {"profile": ["Default", "default"], "keyboardLayout": 2}}}, f)
    session.orca_log = os.path.join(session.dir, "orca.log")
    env = dict(session.env, SPEECHD_ADDRESS="unix_socket:" + os.path.join(session.dir, "no-speech"), GTK_A11Y="none")
    wrapper = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_line_log.py")
    session._spawn(["/usr/bin/python3", wrapper, "--user-prefs", prefs, "--debug-file", session.orca_log,
                    "--disable", "braille", "--disable", "braille-monitor"], env=env,
                   stdout=open(session.orca_log + ".out", "w"), stderr=subprocess.STDOUT)
    session._wait(lambda: "registering listener for: window:destroy" in session.orca_output(), 60, "Orca did not start")


def laptop(app, reader, steps):
    """Under the laptop layout a pin flipped by the keypad, while Orca follows a dial, is heard."""
    import pyatspi
    reader.wait_find(app, role=pyatspi.ROLE_DIAL, name="Top-left dial")
    steps.wait(lambda s: any(t.startswith("Top-left dial") for t in s), "the focused dial")
    steps.step("the game starts")
    reader.key("Num_Lock")
    steps.step("Num Lock")
    reader.key("KP_9")
    steps.wait(lambda s: any(t.startswith("top-right pin ") for t in s), "the pin")
    heard = steps.step("keypad 9")
    assert count(heard, "top-right pin down") == 1, heard


def wait_for_no_other_orca(timeout=150):
    """Orca refuses to start while another Orca of the same user runs (another test on this
    machine): waits, a bounded time, until none does."""
    deadline = time.monotonic() + timeout
    while subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True).returncode == 0:
        if time.monotonic() > deadline:
            break
        time.sleep(1)


def main(game, scenario):
    wait_for_no_other_orca()
    with Session(game, window_manager=True, config=CONFIG) as session:
        if scenario == "laptop":
            start_orca_laptop(session)
        else:
            session.start_orca()
        session.start_game()
        import reader
        steps = Hearing(session, reader, settle=1.0)
        try:
            (laptop if scenario == "laptop" else play)(reader.game_application(), reader, steps)
        finally:
            unfinished = [("(unfinished)", steps.since())] if steps.since() else []
            for name, lines in steps.steps + unfinished:
                print("== %s" % name)
                for line in lines:
                    print("   %s" % line)


if __name__ == "__main__":
    if not shutil.which("orca") or not shutil.which("openbox"):
        print("Orca or openbox is not installed")
        sys.exit(SKIPPED)
    main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "desktop")
    print("1 passed, 0 failed")
