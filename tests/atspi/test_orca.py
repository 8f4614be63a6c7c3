"""A whole game as a blind player hears it: Orca itself (its debug log standing in for speech)
runs with the game on a private X server with a window manager and session bus; keys are
typed on the X server's keyboard, and the test checks what Orca says after each step.

Usage: test_orca.py GAME. Exits with 77 (skipped) when Orca or openbox is not installed.
Prints what Orca said at each step."""

import os
import shutil
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session import Hearing, Session  # noqa: E402

SKIPPED = 77


def whole_game(game):
    with Session(game, window_manager=True) as session:
        session.start_orca()
        session.start_game()
        import reader
        app = reader.game_application()
        hearing = Hearing(session, reader, settle=0.8)
        try:
            play(app, reader, hearing)
        finally:
            unfinished = [("(unfinished)", hearing.since())] if hearing.since() else []
            for name, lines in hearing.steps + unfinished:
                print("== %s" % name)
                for line in lines:
                    print("   %s" % line)


def play(app, reader, hearing):
    """The steps of the game, each with what Orca must have said."""
    import pyatspi
    reader.wait_find(app, role=pyatspi.ROLE_DIAL, name="Top-left dial")
    hearing.wait(lambda s: any(t.startswith("Top-left dial dial") for t in s), "the focused dial")
    heard = hearing.step("the game starts")
    # The window tells the whole position as it opens.
    assert any("Zentu  v1.0" in t and "frame" in t for t in heard), heard
    assert any(t.count(" dial: ") == 9 and t.count(" pin: ") == 4 for t in heard), heard

    reader.key("F8")
    hearing.wait(lambda s: any("Bottom-right pin: " in t for t in s), "the position")
    heard = hearing.step("F8")
    assert len(heard) == 1 and heard[0].count(" dial: ") == 9 and heard[0].count(" pin: ") == 4, heard

    reader.key("Tab")
    hearing.wait(lambda s: any(t.startswith("Top-right dial dial") for t in s), "the next dial")
    hearing.step("Tab")

    reader.key("Control", "KP_9")
    hearing.wait(lambda s: any(t.startswith("move 1, top-right wheel, ") for t in s), "the move")
    hearing.step("Ctrl+keypad 9")

    for _ in range(3):
        reader.key("Tab")
    hearing.wait(lambda s: any(t.startswith("Top-left pin") for t in s), "the pin")
    heard = hearing.step("Tab three times")
    reader.key("Control", "KP_7")
    hearing.wait(lambda s: any(t.startswith("move 2, top-left wheel, ") for t in s), "a move heard on a pin")
    heard = hearing.step("Ctrl+keypad 7 on a pin")

    reader.key("space")
    hearing.wait(lambda s: s, "the pin flipped")
    heard = hearing.step("Space on the pin")

    reader.key("Shift", "Tab")
    heard = hearing.step("Shift+Tab")
    # Leaving the pin says nothing more of it.
    assert not [t for t in heard if t in ("up", "down")], heard

    reader.key("Control", "n")
    hearing.wait(lambda s: any("Yes" in t for t in s), "the question")
    hearing.step("Ctrl+N")
    reader.key("Return")
    hearing.wait(lambda s: any("new game" in t for t in s), "the new game")
    hearing.step("Enter (Yes)")

    # The Autosolver opens beside the game and takes the keyboard, on Go.
    reader.key("Control", "a")
    hearing.wait(lambda s: any("AUTOSOLVER" in t and "dialog" in t for t in s), "the Autosolver")
    heard = hearing.step("Ctrl+A")
    def go_button(heard):  # "Go push button." in Orca 43, "Go button." in later ones
        return any(t.startswith("Go ") and "button" in t for t in heard)
    for _ in range(6):
        if go_button(heard):
            break
        reader.key("Tab")
        hearing.wait(lambda s: s, "the next button")
        heard = hearing.step("Tab")
    assert go_button(heard), heard
    reader.key("space")
    dialog = reader.wait_find(app, role=pyatspi.ROLE_DIALOG, timeout=120,
                              predicate=lambda n: "Total moves: " in n.description)
    shown = time.monotonic()
    hearing.wait(lambda s: any("Total moves: " in t for t in s), "the solved dialog", 60)
    late = time.monotonic() - shown
    heard = hearing.step("Space on Go: the Autosolver's run")
    # Orca keeps up with the run: every move is heard in short, the solver's focus steps are
    # not, and the solved dialog's texts are heard within seconds, once.
    moves = int(dialog.description.split("Total moves: ")[1].split(".")[0])
    notes = [t for t in heard if t.startswith("move ")]
    assert notes and notes[-1].startswith("move %d, " % moves), (moves, heard)
    assert len(notes) >= moves - 2, (moves, heard)
    assert not [t for t in heard if t.endswith(" dial dial.")], heard
    assert late < 5, late
    assert len([t for t in heard if "Total moves: %d." % moves in t]) == 1, heard
    reader.key("Return")
    heard = hearing.step("Enter on OK")


if __name__ == "__main__":
    if not shutil.which("orca") or not shutil.which("openbox"):
        print("Orca or openbox is not installed")
        sys.exit(SKIPPED)
    whole_game(sys.argv[1])
    print("1 passed, 0 failed")
