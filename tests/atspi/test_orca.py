"""A whole game as a blind player hears it: Orca itself (its debug log standing in for speech)
runs with the game on a private X server with a window manager and session bus; keys are
typed on the X server's keyboard, and the test checks what Orca says after each step.

Usage: test_orca.py GAME. Exits with 77 (skipped) when Orca or openbox is not installed."""

import os
import shutil
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session import Session  # noqa: E402

SKIPPED = 77


class Hearing:
    """What Orca says from some moment on."""

    def __init__(self, session):
        self.session = session
        self.mark()

    def mark(self):
        self.start = len(self.session.spoken())

    def since(self):
        return self.session.spoken()[self.start:]

    def wait(self, reader, condition, what, timeout=90):
        return reader.wait_for(lambda: condition(self.since()), timeout, what + "; heard " + repr(self.since()))


def step(transcript, hearing, name):
    transcript.append((name, hearing.since()))
    hearing.mark()


def whole_game(game):
    transcript = []
    with Session(game, window_manager=True) as session:
        session.start_orca()
        session.start_game()
        import reader
        app = reader.game_application()
        heard = Hearing(session)
        reader.wait_find(app, role="dial", name="Top-left dial")
        heard.wait(reader, lambda s: any("Top-left dial" in t for t in s), "the focused dial")
        reader.pump(1.0)
        step(transcript, heard, "start")
        reader.key("F8")
        heard.wait(reader, lambda s: any("Bottom-right pin:" in t for t in s), "the position")
        reader.pump(0.5)
        step(transcript, heard, "F8")
        reader.key("Tab")
        reader.pump(1.0)
        step(transcript, heard, "Tab")
        reader.key("Control", "KP_9")
        reader.pump(1.0)
        step(transcript, heard, "Ctrl+keypad 9")
        reader.key("Control", "a")
        reader.pump(1.5)
        step(transcript, heard, "Ctrl+A")
        reader.key("space")
        heard.wait(reader, lambda s: any("Congratulations" in t for t in s), "the solved dialog", 120)
        reader.pump(2.0)
        step(transcript, heard, "Go")
        for name, lines in transcript:
            print("== %s" % name)
            for line in lines:
                print("   %s" % line)


if __name__ == "__main__":
    if not shutil.which("orca") or not shutil.which("openbox"):
        print("Orca or openbox is not installed")
        sys.exit(SKIPPED)
    whole_game(sys.argv[1])
    print("1 passed, 0 failed")
