"""Clicks on the Autosolver's buttons while it runs, as a player makes them: the pointer pressed
and held for a tenth to a third of a second, then released, on the real X server, under a
window manager (openbox) when one is installed and without one. Every click must count: Stop
stops the run, Go starts it again, Cancel closes the window.

Usage: test_solver_clicks.py GAME [openbox|bare]"""

import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session import Session  # noqa: E402

SKIP = 77  # the test's exit status when a program it needs is missing


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=15, capture_output=True)


def held_click(node, seconds):
    """Presses the left button on the middle of `node`, holds it, and lets go."""
    import pyatspi
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", extents.x + extents.width // 2, extents.y + extents.height // 2)
    time.sleep(0.05)
    xdotool("mousedown", 1)
    time.sleep(seconds)
    xdotool("mouseup", 1)


def showing(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_SHOWING)


def main(game, manager):
    if manager == "openbox" and not shutil.which("openbox"):
        print("openbox is not installed")
        return SKIP
    with Session(game) as session:
        if manager == "openbox":
            session._spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1)
        session.start_game()
        import reader
        import pyatspi
        app = reader.game_application()
        reader.focus_window("^Zentu  v1.0$")
        reader.key("Control", "a")
        go = reader.wait_find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Go", predicate=showing)
        stop = reader.find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Stop")
        failures = []
        for round, seconds in enumerate([0.1, 0.3, 0.1, 0.3, 0.2, 0.3, 0.1, 0.3]):
            held_click(go, 0.1)
            reader.wait_for(lambda: showing(stop), 5, "Stop to show after Go")
            reader.pump(0.1 + 0.07 * round)  # land the press anywhere between two ticks
            held_click(stop, seconds)
            try:
                reader.wait_for(lambda: showing(go) and not showing(stop), 2, "Go to show after Stop")
            except AssertionError:
                failures.append("a %.1f s click on Stop in round %d was lost" % (seconds, round + 1))
                held_click(stop, 0.05)  # stop the run for the next round
                reader.wait_for(lambda: showing(go), 5, "Go after a second Stop")
        # The close button: a third of a second held while the run goes on.
        cancel = reader.find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Cancel", predicate=lambda n: n.parent == go.parent)
        held_click(go, 0.1)
        reader.wait_for(lambda: showing(stop), 5, "Stop to show")
        if cancel is not None:
            held_click(cancel, 0.3)
            try:
                reader.wait_for(lambda: not showing(stop) and not showing(go), 3, "the Autosolver to close")
            except AssertionError:
                failures.append("a 0.3 s click on the close button was lost")
        else:
            failures.append("no close button found")
        if failures:
            print("\n".join(failures))
            return 1
        print("every click counted (%s)" % manager)
        return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "bare"))
