"""A screen reader's actions while a modal box is open: the game runs as its own process on a
private X server and session bus; the reader presses menu items of the main window over the
AT-SPI bus while the name question waits for the player's name. None of them may run: the
game keeps running, no other window opens, and the name the player then types is stored.

Usage: test_modal.py GAME"""

import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session import Session  # noqa: E402

# A saved game one wheel turn from solved (every upper hand at eleven, the lower ones at
# twelve): restoring it and pressing Ctrl+keypad 7 solves it, and with no record stored yet
# the game asks for a name.
NEAR_SOLVED = "LLLALLLALALALLLALL"
SAVED_INI = "[Saved]\nposition=%s0\ntime=0\nmoves=0\nstart=%s\n" % (NEAR_SOLVED, NEAR_SOLVED)

# The main window's menu items a reader can press, and the window each would open.
BLOCKED_ITEMS = [("New", "^Randomize the Puzzle$"), ("Restore", "^Restore Saved Position$"),
                 ("AutoSolve...", "^AUTOSOLVER$"), ("Optimal Solve...", "^Optimal Solve$"),
                 ("Preset...", "^Zentu Preset Mode$"), ("About...", "^About Zentu$"),
                 ("Exit !", None)]


def shown_windows(title):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                            capture_output=True, text=True, timeout=15)
    return result.stdout.split()


def main(game):
    with Session(game, config=SAVED_INI) as session:
        process = session.start_game()
        import reader
        import pyatspi
        app = reader.game_application()
        reader.wait_find(app, role=pyatspi.ROLE_DIAL, name="Top-left dial")
        reader.key("Control", "r")
        reader.do_action(reader.wait_find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes"), "Press")
        reader.wait_for(lambda: reader.find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes") is None, 10,
                        "the Restore question to close")
        reader.wait_for(lambda: not shown_windows("^Restore Saved Position$"), 10, "the question to go")
        reader.focus_window("^Zentu  v1.0$")
        reader.key("Num_Lock")
        reader.key("Control", "KP_7")
        reader.wait_for(lambda: shown_windows("^New Fastest Time!$"), 15, "the name question")

        for item, opens in BLOCKED_ITEMS:
            node = reader.wait_find(app, role=pyatspi.ROLE_MENU_ITEM, name=item)
            reader.do_action(node, "Press")
            reader.pump(0.8)
            assert process.poll() is None, "%s ended the game under the name question" % item
            if opens:
                assert not shown_windows(opens), "%s opened %s under the name question" % (item, opens)
            assert shown_windows("^New Fastest Time!$"), "the name question went after %s" % item

        subprocess.run(["xdotool", "search", "--sync", "--limit", "1", "--name", "^New Fastest Time!$",
                        "windowfocus"], check=True, timeout=15, capture_output=True)
        subprocess.run(["xdotool", "type", "--delay", "60", "Zed"], check=True, timeout=15)
        reader.key("Return")
        reader.wait_for(lambda: shown_windows("^Zentu Puzzle$"), 15, "the solved dialog")
        reader.key("Return")
        reader.wait_for(lambda: not shown_windows("^Zentu Puzzle$"), 15, "the solved dialog to close")
        time.sleep(0.3)
        ini = session.ini()
        assert re.search(r"\[Fastest\][^\[]*name=Zed\n", ini), ini
        assert re.search(r"\[Fewest\][^\[]*name=Zed\n", ini), ini
        assert process.poll() is None, "the game ended"


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
