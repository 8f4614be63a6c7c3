"""The Statistics window as a screen reader meets it: a game solved by keys in the real game,
then F4, and every figure and both plots read over the AT-SPI bus as the window's texts, and
Clear History answered through the reader.

Usage: test_statistics_reader.py GAME"""

import os
import re
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session import Session  # noqa: E402

# Records no solve beats (so that no name is asked), a saved game one wheel turn from solved
# (every upper hand at eleven, Ctrl+keypad 7 with the pins up solves it: par 1) ten minutes and
# seven moves into it, and four games of the player's with one of each solver before it.
CONFIG = """[Fastest]
time=0
name=Ann
[Fewest]
moves=0
name=Ann
[Saved]
position=LLLALLLALALALLLALL0
time=600000
moves=7
start=LLLALLLALALALLLALL
[History]
1=2026-12-18T20:14:03,95000,14,9,player
2=2026-12-19T08:30:11,62000,11,9,player
3=2026-12-19T08:41:50,40000,25,10,autosolver
4=2026-12-20T19:02:45,48500,10,10,player
5=my best week
6=2026-12-20T19:10:00,1500,9,9,optimal
7=2026-12-21T07:55:30,71000,15,8,player
"""

# The five games of the player's: times 95, 62, 48.5, 71 s and ten minutes; moves 14, 11, 10,
# 15, 8; moves over par 5, 2, 0, 7, 7. Each best with the date of its game (the fewest moves
# are today's solve, added to FIGURES when it is made).
FIGURES = {
    "Best time": "00:00:48 on 12/20/2026",
    "Median time": "00:01:11",
    "Median moves": "11",
    "Mean moves": "11.6",
    "Mean moves over par": "+4.2",
}


def main(game):
    with Session(game, config=CONFIG) as session:
        session.start_game()
        import reader
        import pyatspi
        app = reader.game_application()
        reader.focus_window("^Zentu  v1.0$")
        reader.key("Control", "r")
        reader.do_action(reader.wait_find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes"), "Press")
        reader.wait_for(lambda: reader.find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes") is None, 10,
                        "the Restore question to close")
        reader.focus_window("^Zentu  v1.0$")
        reader.key("Num_Lock")
        reader.key("Control", "KP_7")
        solved = reader.wait_find(app, role=pyatspi.ROLE_DIALOG, predicate=lambda n: "Total moves: 8." in n.description)
        reader.do_action(reader.find(solved, role=pyatspi.ROLE_PUSH_BUTTON, name="OK"), "Press")
        reader.wait_for(lambda: re.search(r"^8=\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d,6\d{5},8,1,player\s*$",
                                          session.ini(), re.M), 10, "the solve kept as key 8")

        FIGURES["Fewest moves"] = "8 on " + time.strftime("%m/%d/%Y")
        reader.focus_window("^Zentu  v1.0$")
        reader.key("F4")
        window = reader.wait_find(app, role=pyatspi.ROLE_DIALOG, name="Zentu Statistics")
        labels = {n.name for n in reader.descendants(window) if n is not None and n.getRole() == pyatspi.ROLE_LABEL}
        assert "Solved: 7 games in all, 5 by you." in labels, labels
        assert "Solved with a solver: 2 games (Autosolver 1, Optimal Solve 1)." in labels, labels
        for row, value in FIGURES.items():
            for column in ("all games", "last 10"):
                name = "%s, %s: %s" % (row, column, value)
                assert name in labels, (name, sorted(labels))
        assert any(n.startswith("Mean time, all games: 00:02:") for n in labels), sorted(labels)
        # The plots are texts of the window, named by their summaries.
        assert "Moves beside par of your last 5 games: from 8 to 15 moves; the last game 8 moves with par 1." \
            in labels, sorted(labels)
        assert any(n.startswith("Time of your last 5 games: from 00:00:48 to 00:10:0") for n in labels), sorted(labels)

        reader.do_action(reader.find(window, role=pyatspi.ROLE_PUSH_BUTTON, name="Clear History"), "Press")
        reader.do_action(reader.wait_find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes"), "Press")
        reader.wait_find(window, role=pyatspi.ROLE_LABEL, name="No games solved yet.")
        reader.wait_for(lambda: "[History]" not in session.ini() and "[Fastest]" in session.ini(), 10,
                        "the history cleared, the records kept")
        reader.do_action(reader.find(window, role=pyatspi.ROLE_PUSH_BUTTON, name="OK"), "Press")
        reader.wait_for(lambda: reader.find(app, role=pyatspi.ROLE_DIALOG, name="Zentu Statistics") is None, 10,
                        "the window to close")
        print("the figures were read")
        return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
