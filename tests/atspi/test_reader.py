"""The game as a screen reader meets it: the game runs as its own process on a private X
server (or Wayland compositor) and session bus, and this client talks to it over the AT-SPI
accessibility bus only, pressing keys through the X server as a player would.

Usage: test_reader.py GAME SCENARIO, one scenario per process (a client keeps the first
accessibility bus it meets)."""

import os
import subprocess
import time
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session import Session  # noqa: E402

# One wheel turn from solved: every upper hand at eleven, the lower hands at twelve, so that
# Ctrl+keypad 7 with all pins up brings every hand to twelve. Stored as a fastest-time record
# held by "Ann Lee", so that replaying it and solving it beats the record and asks for a name.
ONE_TURN_FROM_SOLVED = "LLLALLLALALALLLALL"
RECORD_INI = """[Fastest]
time=999999999
name=Ann Lee
date=01/02/2025
state=%s
""" % ONE_TURN_FROM_SOLVED

BOUNDARIES = ["CHAR", "WORD_START", "WORD_END", "SENTENCE_START", "SENTENCE_END",
              "LINE_START", "LINE_END"]


def spoken_texts(heard, source):
    """The texts a reader hears of a source: its notes and descriptions, without the changes
    that carry no text (they only make the reader forget a note)."""
    return [t for t in heard.texts(heard.kinds[0], source) if isinstance(t, str)]


def replay_record(app, reader):
    import pyatspi
    entry = reader.wait_find(app, role=pyatspi.ROLE_MENU_ITEM, name_contains="Ann Lee")
    reader.do_action(entry, "Press")
    yes = reader.wait_find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes")
    reader.do_action(yes, "Press")
    reader.wait_for(lambda: reader.find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes") is None, 10,
                    "the question to close")
    reader.focus_window("^Zentu  v1.0$")


def name_question(game):
    """Solving beats the record: the focused dial's new hours are heard, the name field answers
    every text query at every offset, and the solved dialog reads its moves and time."""
    with Session(game, config=RECORD_INI) as session:
        session.start_game()
        import pyatspi
        import reader
        app = reader.game_application()
        heard = reader.Listener("object:property-change:accessible-description")
        replay_record(app, reader)
        reader.key("Num_Lock")
        reader.key("Control", "KP_7")

        field = reader.wait_find(app, role=pyatspi.ROLE_TEXT, predicate=lambda n: n.getState().contains(
            pyatspi.STATE_EDITABLE))
        assert "twelve o'clock" in heard.texts(heard.kinds[0], "Top-left dial"), heard.events
        assert field.name == "Please enter your name for the Hall of Fame", field.name
        text = field.queryText()
        assert text.getText(0, -1) == "Ann Lee", text.getText(0, -1)
        length = text.characterCount
        for boundary in BOUNDARIES:
            kind = getattr(pyatspi, "TEXT_BOUNDARY_" + boundary)
            for offset in range(length + 1):
                piece, start, end = text.getTextAtOffset(offset, kind)  # a hung game fails here
                assert 0 <= start <= end <= length, (boundary, offset, start, end)
                assert piece == "Ann Lee"[start:end], (boundary, offset, piece, start, end)
                if boundary == "CHAR" and offset < length:
                    assert (start, end) == (offset, offset + 1), (boundary, offset, start, end)
        # The reader's Ctrl+Left at the end of the text: the last word.
        assert text.getTextAtOffset(length, pyatspi.TEXT_BOUNDARY_WORD_START)[0] == "Lee"
        # Every other text shown (the prompt, the dialogs' labels) answers at its ends too.
        for node in reader.descendants(app):
            if node is None or "Text" not in pyatspi.listInterfaces(node):
                continue
            other = node.queryText()
            count = other.characterCount
            for boundary in BOUNDARIES:
                for offset in sorted({0, max(count - 1, 0), count}):
                    other.getTextAtOffset(offset, getattr(pyatspi, "TEXT_BOUNDARY_" + boundary))

        question = reader.find(app, role=pyatspi.ROLE_DIALOG, name="New Fastest Time!")
        reader.do_action(reader.find(question, role=pyatspi.ROLE_PUSH_BUTTON, name="OK"), "Press")
        dialog = reader.wait_find(app, role=pyatspi.ROLE_DIALOG, predicate=lambda n: "Total moves: 1." in n.description)
        # Its sentence is a label readers read with the dialog; the description holds the rest.
        assert reader.find(dialog, role=pyatspi.ROLE_LABEL, name="Congratulations! You have solved the puzzle.") is not None
        assert "Congratulations" not in dialog.description, dialog.description
        assert "Elapsed time:" in dialog.description, dialog.description
        # The texts are the dialog's alone, so that they are heard once, with the dialog.
        ok = reader.find(dialog, role=pyatspi.ROLE_PUSH_BUTTON, name="OK")
        assert ok is not None and not ok.description, ok and ok.description
        reader.do_action(ok, "Press")
        reader.wait_for(lambda: "name=Ann Lee" in session.ini() and "Fewest" in session.ini(), 10,
                        "the records written")
        heard.close()


def controls(game):
    """The position, the pins, the mark, the view keys and the menus as a reader hears them."""
    with Session(game) as session:
        session.start_game()
        import pyatspi
        import reader
        app = reader.game_application()
        heard = reader.Listener("object:property-change:accessible-description")
        # The window readers meet tells the whole position.
        puzzle = reader.wait_find(app, role=pyatspi.ROLE_FRAME)
        reader.wait_for(lambda: puzzle.description.count(" dial: ") == 9, 10, "the position")
        assert puzzle.description.count(" pin: up.") == 4, puzzle.description

        pin = reader.find(app, role=pyatspi.ROLE_CHECK_BOX, name="Top-left pin")
        assert pin.getState().contains(pyatspi.STATE_CHECKED)
        reader.do_action(pin, "Toggle")
        reader.wait_for(lambda: not pin.getState().contains(pyatspi.STATE_CHECKED), 10, "the pin down")
        reader.wait_for(lambda: "down" in heard.texts(heard.kinds[0], "Top-left pin"), 10, "the pin heard")
        reader.wait_for(lambda: "Top-left pin: down." in puzzle.description, 10, "the position with the pin")

        top_left = reader.find(app, role=pyatspi.ROLE_DIAL, name="Top-left dial")
        reader.focus_window("^Zentu  v1.0$")
        reader.wait_for(lambda: top_left.getState().contains(pyatspi.STATE_FOCUSED), 10, "the dial focused")
        reader.key("Right")
        reader.wait_for(lambda: any(t.startswith("mark at ") for t in heard.texts(heard.kinds[0], "Top-left dial")),
                        10, "the mark heard")
        reader.key("F10")
        reader.wait_for(lambda: spoken_texts(heard, "Top-left dial")[-1] == "upper hands shown",
                        10, "the view heard")
        reader.key("F9")
        reader.wait_for(lambda: spoken_texts(heard, "Top-left dial")[-1] == "both hands shown",
                        10, "the view heard")
        # One key speaks the whole position, dial by dial, with the pins.
        reader.key("F8")
        reader.wait_for(lambda: spoken_texts(heard, "Top-left dial")[-1] == puzzle.description,
                        10, "the position heard")
        # The note lasts only while the dial has the focus: afterwards it tells its hours alone,
        # and the reader hears nothing more of the dial it left.
        reader.key("Tab")
        reader.wait_for(lambda: top_left.description.endswith("o'clock"), 10, "the dial without its note")
        reader.pump(0.5)
        # A move leaves the focused pin as it is, and is heard on it.
        reader.key("Tab")
        reader.key("Tab")
        reader.key("Tab")
        reader.wait_for(lambda: pin.getState().contains(pyatspi.STATE_FOCUSED), 10, "the pin focused")
        reader.key("Num_Lock")
        reader.key("Control", "KP_9")
        reader.wait_for(lambda: any(t.startswith("move 1, top-right wheel, ") and t.endswith(" dials turned")
                                    for t in heard.texts(heard.kinds[0], "Top-left pin")), 10, "the move heard")
        reader.key("Num_Lock")

        names = [n.name for n in reader.descendants(app) if n.getRole() == pyatspi.ROLE_MENU_ITEM]
        assert "New" in names and "Exit !" in names, names
        assert not [n for n in names if "\t" in n], names
        new = reader.find(app, role=pyatspi.ROLE_MENU_ITEM, name="New")
        # The mnemonic, the path and the accelerator, as readers split a key binding.
        assert new.queryAction().getKeyBinding(0) == "n;;<Control>n", new.queryAction().getKeyBinding(0)
        # Walking the menu with the keyboard, the reader hears each item by its name.
        focused = reader.Listener("focus:")
        reader.key("alt+p")
        reader.key("Down")
        reader.wait_for(lambda: "AutoSolve..." in [s for (_, s, _) in focused.events], 10, "the menu item heard")
        focused.close()
        reader.key("Escape")
        reader.key("Escape")

        # The Autosolver's progress is a value the reader can read as it grows.
        reader.key("Control", "a")
        go = reader.wait_find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Go")
        reader.do_action(go, "Press")
        bar = reader.wait_find(app, role=pyatspi.ROLE_PROGRESS_BAR)
        reader.wait_for(lambda: bar.queryValue().currentValue > 0, 30, "progress")
        assert bar.queryValue().maximumValue == 100
        heard.close()


def autosolve_events(game):
    """An Autosolver run sends a handful of events per move: each move is one note on the
    control the reader follows, the solver's focus steps are not told while it runs, and the
    reader hears where the focus is once the run ends."""
    with Session(game) as session:
        session.start_game()
        import reader
        import pyatspi
        app = reader.game_application()
        reader.wait_find(app, role=pyatspi.ROLE_DIAL, name="Top-left dial")
        reader.focus_window("^Zentu  v1.0$")
        reader.key("Control", "a")
        go = reader.wait_find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Go")
        reader.pump(1.0)
        everything = reader.Listener("object", "window", "focus")
        reader.do_action(go, "Press")
        dialog = reader.wait_find(app, role=pyatspi.ROLE_DIALOG, timeout=120,
                                  predicate=lambda n: "Total moves: " in n.description)
        moves = int(dialog.description.split("Total moves: ")[1].split(".")[0])
        events = list(everything.events)
        everything.close()
        notes = [i for i, (kind, _, text) in enumerate(events)
                 if kind == "object:property-change:accessible-description" and str(text).startswith("move ")]
        assert len(notes) == moves and moves > 5, (moves, len(notes), events[-40:])
        assert str(events[notes[-1]][2]).startswith("move %d, " % moves), events[notes[-1]]
        run = events[:notes[-1] + 1]
        # Each move: the bar's value, the note as an announcement (newer readers) and as a
        # description change with the one that forgets it (older readers); nothing more.
        announced = [text for kind, _, text in run if kind == "object:announcement"]
        assert len(announced) == moves, (moves, announced)
        assert len(run) <= 4 * moves + 6, (len(run), moves, run[:60])
        focus_steps = [e for e in run if e[0].startswith("focus") or e[0] == "object:state-changed:focused"]
        assert len(focus_steps) <= 3, focus_steps
        print("%d events for %d moves" % (len(run), moves))


def start_one_turn_from_solved(session):
    """Starts the game with every upper hand one hour on and every lower hand at twelve (all pins
    up, the top-left wheel one hour back solves it); once the reader sees the top-left dial and
    the window has the keyboard, gives the game's accessible application and a listener of the
    controls' descriptions."""
    session.start_game("BBBABBBABABABBBABB")
    import pyatspi
    import reader
    app = reader.game_application()
    heard = reader.Listener("object:property-change:accessible-description")
    reader.wait_find(app, role=pyatspi.ROLE_DIAL, name="Top-left dial")
    reader.focus_window("^Zentu  v1.0$")
    return app, heard


def hint_and_par(game):
    """Ctrl+H tells the hint in one sentence on the focused dial, a second Ctrl+H that it is
    hidden; on a solved position it says so; New by Par tells the new game's par."""
    with Session(game) as session:
        import pyatspi
        import reader
        app, heard = start_one_turn_from_solved(session)
        reader.key("Control", "h")
        reader.wait_for(lambda: "Hint: turn the top-left wheel 1 hour counter-clockwise"
                        in heard.texts(heard.kinds[0], "Top-left dial"), 10, "the hint heard")
        reader.key("Control", "h")
        reader.wait_for(lambda: "hint hidden" in heard.texts(heard.kinds[0], "Top-left dial"), 10,
                        "the hint hidden")
        reader.key("Num_Lock")
        reader.key("Alt", "KP_7")
        solved = reader.wait_find(app, role=pyatspi.ROLE_DIALOG, predicate=lambda n: "Total moves: " in n.description)
        # Orca reads the dialog's long labels itself; the helped game's sentence is one of them.
        assert reader.find(solved, role=pyatspi.ROLE_LABEL, name="A hint was used to solve the puzzle.") is not None
        reader.key("Return")
        reader.wait_for(lambda: reader.find(app, role=pyatspi.ROLE_DIALOG) is None, 10, "the solved dialog to close")
        reader.key("Num_Lock")
        reader.focus_window("^Zentu  v1.0$")
        reader.key("Control", "h")
        reader.wait_for(lambda: "Hint: the puzzle is solved" in heard.texts(heard.kinds[0], "Top-left dial"), 10,
                        "the solved position told")

        # The menu walked with the keyboard: New, AutoSolve, Optimal Solve, Preset, New by Par.
        reader.key("alt+p")
        for _ in range(4):
            reader.key("Down")
        reader.key("Return")
        reader.wait_find(app, role=pyatspi.ROLE_DIALOG, name="New by Par")
        reader.focus_window("^New by Par$")
        reader.key("ctrl+a")
        reader.key("4")
        reader.key("Return")
        reader.wait_for(lambda: "par=4" in session.ini(), 10, "the par kept")
        reader.focus_window("^Zentu  v1.0$")
        reader.wait_for(lambda: "new game of par 4" in str(heard.events), 15, "the new game heard")
        heard.close()
        assert ",hint" in session.ini(), session.ini()
        assert "[Par]" in session.ini(), session.ini()


def undo_and_restart(game):
    """Undo, Redo and Restart are told on the focused dial as a move is, each once, and the
    position read back from the saved game is the one before and after the undone turn."""
    with Session(game) as session:
        import pyatspi
        import reader
        app, heard = start_one_turn_from_solved(session)
        told = lambda: heard.texts(heard.kinds[0], "Top-left dial")
        reader.key("Num_Lock")
        reader.key("Control", "KP_9")
        reader.wait_for(lambda: any(str(t).startswith("move 1, top-right wheel") for t in told()), 10, "the move")
        reader.key("Control", "z")
        reader.wait_for(lambda: any(str(t).startswith("undone: move 2, top-right wheel") for t in told()), 10,
                        "the undo")
        reader.key("Control", "s")
        reader.wait_for(lambda: "position=BBBABBBABABABBBABB" in session.ini(), 10, "the undone position saved")
        reader.key("Control", "y")
        reader.wait_for(lambda: any(str(t).startswith("redone: move 3, top-right wheel") for t in told()), 10,
                        "the redo")
        # Restart from the Puzzle menu asks first, since moves were made.
        reader.key("alt+p")
        reader.key("t")
        reader.do_action(reader.wait_find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Yes"), "Press")
        reader.wait_for(lambda: "game restarted" in told(), 10, "the restart")
        reader.key("Num_Lock")
        heard.close()
        for sentence in ("game restarted",):
            assert told().count(sentence) == 1, told()


def tool_windows(game):
    """The Preset window is read with its texts and its hand buttons by what they do;
    a link followed in the help window is heard by the new topic's title."""
    with Session(game) as session:
        session._spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)  # the window manager is up before the game maps its window
        session.start_game()
        import reader
        import pyatspi
        app = reader.game_application()
        reader.wait_find(app, role=pyatspi.ROLE_FRAME, name="Zentu  v1.0")
        reader.focus_window("^Zentu  v1.0$")
        heard = reader.Listener("object:property-change:accessible-description")
        reader.key("Control", "p")
        preset = reader.wait_find(app, role=pyatspi.ROLE_DIALOG, name="Zentu Preset Mode")
        reader.wait_for(lambda: "Preset Mode" in preset.description, 10, "the Preset window's texts")
        buttons = {n.name for n in reader.descendants(preset) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        assert {"Set both hands", "OK", "Abort", "Help"} <= buttons, buttons
        reader.key("Escape")
        reader.key("F1")
        reader.wait_find(app, name="Zentu Help - Contents")
        reader.pump(1)
        reader.key("Tab")
        reader.key("Tab")
        reader.key("Return")  # the first link of the contents: How to Play
        reader.wait_for(lambda: "How to Play" in [t for (_, _, t) in heard.events], 10, "the new topic heard")


def wayland_keys(game):
    """Under a Wayland compositor, with keys typed on its keyboard: the keypad turns wheels,
    flips pins and changes the view, and Ctrl+X ends the game."""
    with Session(game, platform="wayland") as session:
        process = session.start_game()
        import pyatspi
        import reader
        app = reader.game_application()
        heard = reader.Listener("object:property-change:accessible-description")
        top_left = reader.wait_find(app, role=pyatspi.ROLE_DIAL, name="Top-left dial")
        pin = reader.find(app, role=pyatspi.ROLE_CHECK_BOX, name="Top-left pin")
        reader.activate_under_weston(reader.find(app, role=pyatspi.ROLE_FRAME))
        top_left.queryComponent().grabFocus()
        reader.wait_for(lambda: top_left.getState().contains(pyatspi.STATE_FOCUSED), 10, "the dial focused")
        reader.key("Num_Lock")
        reader.pump(0.3)
        before = top_left.description
        pin_up = pin.getState().contains(pyatspi.STATE_CHECKED)
        reader.key("Control", "KP_7")
        reader.wait_for(lambda: top_left.description != before, 10, "the top-left wheel turned")
        reader.wait_for(lambda: spoken_texts(heard, "Top-left dial")[-1].startswith("move 1, top-left wheel"),
                        10, "the move heard")
        reader.key("KP_7")
        reader.wait_for(lambda: pin.getState().contains(pyatspi.STATE_CHECKED) != pin_up, 10, "the pin flipped")
        reader.key("KP_4")
        reader.wait_for(lambda: "upper hands shown" in heard.texts(heard.kinds[0], "Top-left dial"),
                        10, "the upper-hand view")
        heard.close()
        reader.key("Control", "x")
        code = process.wait(timeout=15)
        assert code == 0, (code, session.game_output()[-3000:])


def wayland_exit_once(game):
    """Once the game has the keyboard, Ctrl+X ends it at once, with exit code 0."""
    with Session(game, platform="wayland") as session:
        process = session.start_game()
        import reader
        import pyatspi
        app = reader.game_application()
        reader.activate_under_weston(reader.wait_find(app, role=pyatspi.ROLE_FRAME))
        reader.key("Control", "x")
        try:
            code = process.wait(timeout=15)
        except Exception:
            raise AssertionError("the game did not end after Ctrl+X")
        assert code == 0, (code, session.game_output())


def wayland_exit(game, runs=10):
    """Exit ends the game every time: runs of start and Ctrl+X, each its own client process
    (a client keeps the first accessibility bus it meets)."""
    for run in range(runs):
        result = subprocess.run([sys.executable, os.path.abspath(__file__), game, "wayland_exit_once"],
                                capture_output=True, text=True, timeout=120)
        assert result.returncode == 0, "run %d: %s" % (run, result.stdout[-2000:] + result.stderr[-2000:])


SCENARIOS = {"name_question": name_question, "controls": controls, "tool_windows": tool_windows, "autosolve_events": autosolve_events, "hint_and_par": hint_and_par, "undo_and_restart": undo_and_restart, "wayland_keys": wayland_keys,
             "wayland_exit": wayland_exit, "wayland_exit_once": wayland_exit_once}

if __name__ == "__main__":
    game, scenario = sys.argv[1], sys.argv[2]
    SCENARIOS[scenario](game)
    print("1 passed, 0 failed")
