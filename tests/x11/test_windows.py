"""The game's windows as a player meets them on an X desktop, with a window manager (openbox)
and without one: which window has the keyboard after a box or tool window opens and closes,
whether the name question stays above the game, and the sizes and places the windows ask for.

Usage: test_windows.py GAME SCENARIO WINDOW_MANAGER ("openbox" or "none"). Exits 77 (skipped)
when a program it needs is not installed."""

import math
import os
import re
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, MAIN_TITLE, missing_tools, wait_for  # noqa: E402

# A saved game one wheel turn from solved: every upper hand at eleven, the lower hands at
# twelve, so that Ctrl+keypad 7 with all pins up solves it. No record is stored yet, so that
# solving it without the Autosolver asks for a name.
NEAR_SOLVED = "LLLALLLALALALLLALL"
SAVED_INI = """[Saved]
position=%s0
time=0
moves=0
start=%s
""" % (NEAR_SOLVED, NEAR_SOLVED)

NAME_TITLE = "^New Fastest Time!$"
SOLVED_TITLE = "^Zentu Puzzle$"
SOLVER_TITLE = "^AUTOSOLVER$"


def restore_near_solved(desk):
    desk.key("ctrl+r")
    desk.wait_window("^Restore Saved Position$")
    desk.key("Return")  # Yes
    wait_for(lambda: desk.focused() == desk.main, 10, "the game to have the keyboard after the question")


def keyboard_is_with(desk, window, what):
    wait_for(lambda: desk.focused() == window, 10,
             "%s to have the keyboard (it is with %r)" % (what, desk.focused_title()))


def assert_game_takes_keys(desk):
    """The game answers a key: Ctrl+A opens the Autosolver, Esc closes it again."""
    keyboard_is_with(desk, desk.main, "the game")
    desk.key("ctrl+a")
    solver = desk.wait_window(SOLVER_TITLE, 5)
    keyboard_is_with(desk, solver, "the Autosolver")
    desk.key("Escape")
    desk.wait_gone(SOLVER_TITLE, 5)
    keyboard_is_with(desk, desk.main, "the game after the Autosolver")


# --- scenarios --------------------------------------------------------------------------


def focus_returns(desk):
    """After every box and tool window closes, the game has the keyboard again."""
    desk.start_game()
    boxes = [
        ("the About box", ["alt+h", "a"], "^About Zentu$", ["Escape"]),
        ("the New question", ["ctrl+n"], "^Randomize the Puzzle$", ["n"]),
        ("the Save question", ["ctrl+s", "ctrl+s"], "^Save Current Position$", ["n"]),
        ("the preset window", ["ctrl+p"], "^Zentu Preset Mode$", ["Escape"]),
        ("the Autosolver", ["ctrl+a"], SOLVER_TITLE, ["Escape"]),
        ("the help viewer", ["F1"], "Help", ["Escape"]),
    ]
    for what, opening, title, closing in boxes:
        for k in opening:
            desk.key(k)
        window = desk.wait_window(title)
        keyboard_is_with(desk, window, what)
        for k in closing:
            desk.key(k)
        desk.wait_gone(title)
        keyboard_is_with(desk, desk.main, "the game after " + what)
    assert_game_takes_keys(desk)


def name_question(desk):
    """The name question stays above the game and keeps the keyboard while the player clicks
    the game; the name typed is the one stored, and the game has the keyboard afterwards."""
    desk.start_game()
    restore_near_solved(desk)
    desk.key("Num_Lock", "ctrl+KP_7")
    question = desk.wait_window(NAME_TITLE)
    keyboard_is_with(desk, question, "the name question")
    x, y, w, h = desk.geometry(desk.main)
    qx, qy, qw, qh = desk.geometry(question)
    # A press on the game's face where the question does not cover it.
    for px, py in [(x + 5, y + h - 5), (x + w - 5, y + h - 5), (x + 5, y + 40)]:
        if not (qx <= px < qx + qw and qy <= py < qy + qh):
            break
    desk.click(px, py)
    time.sleep(0.5)
    keyboard_is_with(desk, question, "the name question after a click on the game")
    stack = desk.stacking()
    if desk.window_manager != "none":
        assert stack.index(question) > stack.index(desk.main), "the question went behind the game"
    desk.key("ctrl+a")  # the game's own keys do nothing meanwhile
    assert not desk.windows(SOLVER_TITLE), "the Autosolver opened under the name question"
    desk.type("Zed")
    desk.key("Return")
    solved = desk.wait_window(SOLVED_TITLE)
    keyboard_is_with(desk, solved, "the solved dialog")
    desk.key("Return")
    desk.wait_gone(SOLVED_TITLE)
    assert re.search(r"\[Fastest\][^\[]*name=Zed\n", desk.ini()), desk.ini()
    assert_game_takes_keys(desk)


def autosolver_keys(desk):
    """The Autosolver window takes the keyboard when Ctrl+A shows it, first on Go: Space runs
    it, and so does Alt+G the next time; Esc closes it."""
    desk.start_game()
    restore_near_solved(desk)
    for start in ["space", "alt+g"]:
        desk.key("ctrl+a")
        solver = desk.wait_window(SOLVER_TITLE)
        keyboard_is_with(desk, solver, "the Autosolver")
        desk.key(start)
        solved = desk.wait_window(SOLVED_TITLE, 60)  # the Autosolver ran and solved it
        keyboard_is_with(desk, solved, "the solved dialog")
        desk.key("Return")
        desk.wait_gone(SOLVED_TITLE)
        desk.wait_gone(SOLVER_TITLE)
        keyboard_is_with(desk, desk.main, "the game after the solve")
        restore_near_solved(desk)
    assert_game_takes_keys(desk)


def fixed_size(desk):
    """The main window asks for exactly its size, with no resize step, and gets it, also after
    it is dragged by its face; the About box's frame sits at its place from the game's client
    area, to the device pixel."""
    main = desk.start_game()
    scale = float(desk.scale or 1)
    device = lambda logical: math.floor(logical * scale + 0.5)
    faults = []

    def check_size(when):
        hints = desk.size_hints(main)
        _, _, w, h = desk.geometry(main)
        for name in ("program specified minimum size", "program specified maximum size"):
            if hints.get(name) != (w, h):
                faults.append("%s: %s %r, the window is %r" % (when, name, hints.get(name), (w, h)))
        step = hints.get("program specified resize increment", (1, 1))
        if step != (1, 1):
            faults.append("%s: the window asks for a resize step of %r" % (when, step))

    check_size("at start")
    x, y, w, h = desk.geometry(main)
    # The client area begins below the menu bar: the window's height beyond its 396 rows.
    menu_bar = round(h / scale) - 396
    desk.key("alt+h", "a")
    about = desk.wait_window("^About Zentu$")
    ax, ay, _, _ = desk.geometry(about)
    left, _, top, _ = desk.frame_extents(about)
    # The About template puts its frame's corner 20 by 20 dialog units (40 by 40 pixels) into
    # the client area.
    expected = (x + device(40), y + device(menu_bar) + device(40))
    if (ax - left, ay - top) != expected:
        faults.append("the About box's frame is at %r, not at %r" % ((ax - left, ay - top), expected))
    desk.key("Escape")
    desk.wait_gone("^About Zentu$")

    # A drag by the face between the dials: Qt says the size hints again on every move.
    face = (x + device(8), y + device(menu_bar + 8))
    desk.run(["xdotool", "mousemove", "--sync", str(face[0]), str(face[1]), "mousedown", "1"])
    for step in range(1, 6):
        time.sleep(0.05)
        desk.run(["xdotool", "mousemove", "--sync", str(face[0] + 8 * step), str(face[1] + 6 * step)])
    time.sleep(0.1)
    desk.run(["xdotool", "mouseup", "1"])
    wait_for(lambda: desk.geometry(main)[0] != x, 5, "the window to move")
    time.sleep(0.3)
    check_size("after a drag")
    assert not faults, "\n".join(faults)


SCENARIOS = {
    "focus_returns": focus_returns,
    "name_question": name_question,
    "autosolver_keys": autosolver_keys,
    "fixed_size_1": fixed_size,
    "fixed_size_1.5": fixed_size,
    "fixed_size_2": fixed_size,
}


def main():
    game, scenario, window_manager = sys.argv[1], sys.argv[2], sys.argv[3]
    missing = missing_tools(window_manager)
    if missing:
        print("SKIP: not installed: " + ", ".join(missing))
        return 77
    scale = scenario.rsplit("_", 1)[1] if scenario.startswith("fixed_size_") else None
    config = SAVED_INI if scenario in ("name_question", "autosolver_keys") else None
    with Desktop(game, window_manager, scale=scale if scale != "1" else None, config=config) as desk:
        try:
            SCENARIOS[scenario](desk)
        except BaseException:
            print("keyboard with:", desk.focused_title(), file=sys.stderr)
            with open(os.path.join(desk.dir, "game.log")) as f:
                sys.stderr.write(f.read())
            raise
        assert desk.game_running(), "the game ended"
    print("PASS", scenario, window_manager)
    return 0


if __name__ == "__main__":
    sys.exit(main())
