"""The game's notes as a screen reader's client meets them on the AT-SPI bus, with the game on a
private X server: every note reaches the reader on the control it follows, yet the control's
own description stays its hours; a pin flipped by the keypad, Save and the view popup are
told; the Preset
window reads its heading and the Optimal Solve window its par.

Usage: test_reader_notes.py GAME"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session import Session  # noqa: E402


def notes(heard, source):
    """The texts told of a source, without the changes that carry none."""
    return [t for t in heard.texts(heard.kinds[0], source) if isinstance(t, str)]


def main(game):
    with Session(game) as session:
        session.start_game()
        import pyatspi
        import reader
        app = reader.game_application()
        heard = reader.Listener("object:property-change:accessible-description")
        dial = reader.wait_find(app, role=pyatspi.ROLE_DIAL, name="Top-left dial")
        reader.focus_window("^Zentu  v1.0$")
        reader.wait_for(lambda: dial.getState().contains(pyatspi.STATE_FOCUSED), 10, "the dial focused")
        reader.key("Num_Lock")
        reader.pump(0.3)

        frame = reader.find(app, role=pyatspi.ROLE_FRAME)

        def tells_its_hours():
            """The dial's description is its hours, as the window's position tells them."""
            reader.pump(0.5)
            assert "Top-left dial: %s." % dial.description in frame.description, (dial.description, frame.description)

        # A move, a view and the mark: each told on the dial, whose description stays its hours.
        reader.key("Control", "KP_7")
        reader.wait_for(lambda: any(t.startswith("move 1, top-left wheel") for t in notes(heard, "Top-left dial")),
                        10, "the move told")
        tells_its_hours()
        reader.key("F10")
        reader.wait_for(lambda: "upper hands shown" in notes(heard, "Top-left dial"), 10, "the view told")
        tells_its_hours()
        reader.key("Right")
        reader.wait_for(lambda: any(t.startswith("mark at ") for t in notes(heard, "Top-left dial")), 10,
                        "the mark told")
        tells_its_hours()

        # A pin flipped by the keypad while the reader is on the dial, and Save.
        reader.key("KP_9")
        reader.wait_for(lambda: any(t.startswith("top-right pin ") for t in notes(heard, "Top-left dial")), 10,
                        "the pin told")
        reader.key("Control", "s")
        reader.wait_for(lambda: "game saved" in notes(heard, "Top-left dial"), 10, "the save told")
        tells_its_hours()

        # The view popup, opened by the Menu key on the dial, is told.
        reader.key("Menu")
        reader.wait_for(lambda: "view menu" in notes(heard, "Top-left dial"), 10, "the view menu told")
        reader.key("Escape")
        reader.pump(0.5)

        # The Optimal Solve window tells its par with it.
        reader.key("Control", "o")
        solver = reader.wait_find(app, role=pyatspi.ROLE_DIALOG, name="Optimal Solve")
        reader.wait_for(lambda: solver.description.startswith("Par "), 10, "the par with the window")
        reader.do_action(reader.find(solver, role=pyatspi.ROLE_PUSH_BUTTON, name="Cancel"), "Press")

        # The Preset window reads its heading with its other texts.
        reader.focus_window("^Zentu  v1.0$")
        reader.key("Control", "p")
        preset = reader.wait_find(app, role=pyatspi.ROLE_DIALOG, predicate=lambda n: "Select Hand To Set:" in n.description)
        assert preset is not None
        heard.close()
        reader.key("Control", "x")


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
