"""A private X desktop for one run of the game: an X server, optionally the openbox window
manager, and the game as its own process, all ended again on exit. The player's input goes
through the X server (xdotool); windows are read as a window manager sees them (xprop,
xwininfo)."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atspi"))
from session import Session, wait_until_managing  # noqa: E402  the private desktop's shared helpers

TOOLS = ["Xvfb", "xdotool", "xprop", "xwininfo", "xev"]
MAIN_TITLE = "^Zentu  v1.0$"


def missing_tools(window_manager):
    wanted = TOOLS + ([window_manager] if window_manager != "none" else [])
    return [tool for tool in wanted if shutil.which(tool) is None]


def wait_for(condition, timeout=15, what="the condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


class Desktop:
    def __init__(self, game, window_manager="none", scale=None, config=None):
        self.game = game
        self.window_manager = window_manager
        self.scale = scale
        self.config = config
        self.processes = []
        self.game_process = None

    def __enter__(self):
        self.dir = tempfile.mkdtemp(prefix="zentu-desktop-")
        self.config_home = os.path.join(self.dir, "config")
        os.mkdir(self.config_home)
        runtime = os.path.join(self.dir, "runtime")
        os.mkdir(runtime, 0o700)
        if self.config is not None:
            with open(self.ini_path(), "w") as f:
                f.write(self.config)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("DBUS_", "AT_SPI", "WAYLAND_", "QT_"))
                    and k not in ("DISPLAY", "XDG_RUNTIME_DIR")}
        self.env.update(XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=self.config_home, HOME=self.dir)
        # No session bus here, and none to be started: with no address at all, the D-Bus library
        # would launch a bus for the X display (where dbus-x11 is installed), whose accessibility
        # launcher can keep the game's first window waiting for a call's time-out. An address
        # where nothing listens is refused at once.
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(runtime, "no-session-bus")
        try:
            read_fd, write_fd = os.pipe()
            self._spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24",
                         "-nolisten", "tcp", "-noreset"], pass_fds=(write_fd,))
            os.close(write_fd)
            self.env["DISPLAY"] = ":" + self._read_line(read_fd, 20)
            if self.window_manager != "none":
                self._spawn([self.window_manager])
                wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(
                    ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False), 20, "the window manager")
                wait_until_managing(self.env)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            Session._stop(process)
        self.processes.clear()
        shutil.rmtree(self.dir, ignore_errors=True)
        return False

    def _spawn(self, argv, env=None, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(argv, env=env or self.env, start_new_session=True,
                                   stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    @staticmethod
    def _read_line(fd, timeout):
        return Session._read_line(fd, timeout, "the X server did not start")

    # --- the game ------------------------------------------------------------------------

    def start_game(self):
        env = dict(self.env, QT_QPA_PLATFORM="xcb")
        if self.scale:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        self.log = open(os.path.join(self.dir, "game.log"), "w")
        self.game_process = self._spawn([self.game], env=env, stdout=self.log, stderr=subprocess.STDOUT)
        # The first start on a busy machine loads every library cold: more time than a dialog.
        try:
            self.main = self.wait_window(MAIN_TITLE, timeout=45)
        except AssertionError:
            self.log.flush()
            print("the game's output:", open(self.log.name).read()[-3000:])
            raise
        wait_for(lambda: self.focused() == self.main, 15, "the game window to have the keyboard")
        return self.main

    def ini_path(self):
        return os.path.join(self.config_home, "zentu.ini")

    def ini(self):
        if not os.path.exists(self.ini_path()):
            return ""
        with open(self.ini_path()) as f:
            return f.read()

    # --- X -------------------------------------------------------------------------------

    def run(self, argv, check=True):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=20)
        if check and result.returncode != 0:
            raise AssertionError("%s failed: %s" % (" ".join(argv), result.stderr))
        return result.stdout

    def windows(self, title):
        """The shown windows whose title matches, as X window ids."""
        out = self.run(["xdotool", "search", "--onlyvisible", "--name", title], check=False)
        return [int(w) for w in out.split()]

    def wait_window(self, title, timeout=15):
        return wait_for(lambda: (self.windows(title) or [None])[0], timeout, "a window named " + title)

    def wait_gone(self, title, timeout=15):
        wait_for(lambda: not self.windows(title), timeout, "the window %s to go" % title)

    def focused(self):
        """The client window that has the keyboard (None for the root or no window)."""
        out = self.run(["xdotool", "getwindowfocus", "-f"], check=False).strip()
        return int(out) if out.isdigit() else None

    def focused_title(self):
        window = self.focused()
        return self.run(["xdotool", "getwindowname", str(window)], check=False).strip() if window else None

    def key(self, *keys):
        for k in keys:
            self.run(["xdotool", "key", "--delay", "80", k])
            time.sleep(0.1)

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "60", text])

    def click(self, x, y, hold=0.2):
        """A real press and release at a screen point, held as a player holds it."""
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y)])
        self.run(["xdotool", "mousedown", "1"])
        time.sleep(hold)
        self.run(["xdotool", "mouseup", "1"])
        time.sleep(0.2)

    def geometry(self, window):
        """The client area of a window on the screen: x, y, width, height (device pixels)."""
        out = self.run(["xwininfo", "-id", str(window)])
        value = lambda name: int(re.search(name + r":\s+(-?\d+)", out).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))

    def frame_extents(self, window):
        """left, right, top, bottom of the window manager's frame; zeros without one."""
        out = self.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], check=False)
        found = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        return tuple(int(v) for v in found.groups()) if found else (0, 0, 0, 0)

    def size_hints(self, window):
        """WM_NORMAL_HINTS as a dictionary of (a, b) pairs by the names xprop gives them."""
        out = self.run(["xprop", "-id", str(window), "WM_NORMAL_HINTS"])
        hints = {}
        for line in out.splitlines()[1:]:
            found = re.match(r"\s*(.*?):\s*(-?\d+)\s*(?:by|,)\s*(-?\d+)", line)
            if found:
                hints[found.group(1)] = (int(found.group(2)), int(found.group(3)))
        return hints

    def stacking(self):
        """The managed windows from bottom to top, as the window manager stacks them."""
        out = self.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], check=False)
        return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)]

    def game_running(self):
        return self.game_process.poll() is None
