"""A private desktop for one run of the game: an X server or a Wayland compositor, a session
bus with the accessibility bus on it, and the game itself, all stopped again on exit.

Every process is started in a process group of its own and ended by that group, so nothing
outlives the run, even the helpers the accessibility bus launches by itself."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time


def spoken_in(log):
    """The utterances of an Orca debug log, in order, without the echo of typed keys (the first
    utterance after "Presenting keyboard event"). Orca 43 writes 'text'{voice}, Orca 46 and 48
    'text' {voice}; an utterance may span lines."""
    spoken = []
    echo = False
    for entry in re.finditer(r"DEFAULT: Presenting keyboard event|SPEECH OUTPUT: '(.*?)'(?=\s*(?:voice=|\{|$))",
                             log, re.MULTILINE | re.DOTALL):
        if entry.group(1) is None:
            echo = True
        elif echo:
            echo = False
        else:
            spoken.append(entry.group(1))
    return spoken


# A root-window property whose every change is an event for the window manager.
WAKE_PROPERTY = "_ZENTU_WAKE"


def wait_until_managing(env, timeout=20):
    """Returns once the window manager of the display in `env` has managed a window: its
    start-up is over.

    openbox names itself on the root window before its start-up is done, and a window mapped
    meanwhile can stay unmanaged and unshown for good, openbox asleep with the request read,
    until some later event wakes it. Its start-up is slow enough for that wherever the system's
    font cache is older than a font folder (a fresh Debian 13: the X11 Type1 folder changes
    after the cache is made), as every start here builds its own cache in its fresh HOME. So a
    probe window (xev's) is mapped first, and while it waits a root-window property is changed,
    each change an event that wakes the manager."""
    def xprop(*args):
        return subprocess.run(["xprop", "-root", *args], env=env, capture_output=True, text=True, timeout=20).stdout

    def clients():
        return re.findall(r"0x[0-9a-f]+", xprop("_NET_CLIENT_LIST"))

    def wait(condition, what):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise RuntimeError("timed out waiting for " + what)
            time.sleep(0.05)

    def managed():
        if clients():
            return True
        xprop("-f", WAKE_PROPERTY, "32c", "-set", WAKE_PROPERTY, "1")
        return False

    probe = subprocess.Popen(["xev", "-geometry", "16x16+0+0"], env=env, start_new_session=True,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait(managed, "the window manager to manage a window")
    finally:
        Session._stop(probe)
    xprop("-remove", WAKE_PROPERTY)
    wait(lambda: not clients(), "the window manager to let the probe window go")


class Hearing:
    """What the reader says, step by step: each step ends once it has been silent for `settle`
    seconds."""

    def __init__(self, session, reader, settle):
        self.session = session
        self.reader = reader
        self.settle = settle
        self.steps = []
        self.start = 0

    def since(self):
        return self.session.spoken()[self.start:]

    def wait(self, condition, what, timeout=30):
        return self.reader.wait_for(lambda: condition(self.since()), timeout,
                                    what + "; heard " + repr(self.since()))

    def step(self, name):
        count = -1
        while count != len(self.session.spoken()):
            count = len(self.session.spoken())
            self.reader.pump(self.settle)
        heard = self.since()
        self.steps.append((name, heard))
        self.start = count
        return heard


class Session:
    def __init__(self, game, platform="xcb", config=None, extra_env=None, window_manager=False):
        self.game = game
        self.window_manager = window_manager
        self.platform = platform
        self.config = config
        self.extra_env = extra_env or {}
        self.processes = []
        self.game_process = None

    # --- start-up -------------------------------------------------------------------------

    def __enter__(self):
        self.dir = tempfile.mkdtemp(prefix="zentu-session-")
        self.runtime = os.path.join(self.dir, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.config_home = os.path.join(self.dir, "config")
        os.mkdir(self.config_home)
        if self.config is not None:
            with open(os.path.join(self.config_home, "zentu.ini"), "w") as f:
                f.write(self.config)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("DBUS_", "AT_SPI", "WAYLAND_", "QT_"))
                    and k not in ("DISPLAY", "XDG_RUNTIME_DIR")}
        self.env.update(XDG_RUNTIME_DIR=self.runtime, XDG_CONFIG_HOME=self.config_home,
                        HOME=self.dir, NO_AT_BRIDGE="0")
        try:
            self._start_display()
            self._start_buses()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        os.environ.update({k: self.env[k] for k in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        if "DISPLAY" in self.env:
            os.environ["DISPLAY"] = self.env["DISPLAY"]
        return self

    def _spawn(self, argv, env=None, **kwargs):
        process = subprocess.Popen(argv, env=env or self.env, start_new_session=True,
                                   stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def _start_display(self):
        if self.platform in ("xcb", "wayland"):
            read_fd, write_fd = os.pipe()
            self._spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24",
                         "-nolisten", "tcp", "-noreset"], pass_fds=(write_fd,),
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_fd)
            number = self._read_line(read_fd, 20, "Xvfb did not start")
            self.env["DISPLAY"] = ":" + number
            if self.window_manager:
                # A window manager that activates windows as a desktop does, as a screen reader meets them.
                self._spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                self._wait(lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                                  capture_output=True).stdout.count(b"window id") > 0,
                           20, "openbox did not start")
                wait_until_managing(self.env)
        if self.platform == "wayland":
            # Weston shows its output as a window of the X server, whose keyboard it passes on
            # to the focused Wayland client as a Wayland keyboard: keys typed into the X
            # server reach the game through Qt's Wayland plugin.
            self.env["WAYLAND_DISPLAY"] = "zentu-wayland"
            log = open(os.path.join(self.dir, "weston.log"), "w")
            self._spawn(["weston", "--backend=x11-backend.so", "--use-pixman",
                         "--socket=zentu-wayland", "--idle-time=0", "--width=800", "--height=600"],
                        stdout=log, stderr=log)
            socket = os.path.join(self.runtime, "zentu-wayland")
            self._wait(lambda: os.path.exists(socket), 20, "weston did not start")
            # Weston hands its seat's keyboard to a new window only while its own X window has
            # the X server's focus: give it that before the game maps its window.
            subprocess.run(["xdotool", "search", "--sync", "--limit", "1", "--class", "^Weston Compositor$",
                            "windowfocus"], env=self.env, check=True, timeout=20, capture_output=True)

    def _start_buses(self):
        read_fd, write_fd = os.pipe()
        bus_log = open(os.path.join(self.dir, "dbus.log"), "w")
        self._spawn(["dbus-daemon", "--session", "--nofork", "--nosyslog",
                     "--print-address=%d" % write_fd], pass_fds=(write_fd,), stderr=bus_log)
        os.close(write_fd)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(read_fd, 20, "no session bus")
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._wait(self._a11y_bus_up, 20, "the accessibility bus did not start")

    def _a11y_bus_up(self):
        probe = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=self.env,
                               capture_output=True, timeout=10)
        return probe.returncode == 0 and b"unix:" in probe.stdout

    @staticmethod
    def _read_line(fd, timeout, message):
        deadline = time.monotonic() + timeout
        data = b""
        os.set_blocking(fd, False)
        while b"\n" not in data:
            if time.monotonic() > deadline:
                os.close(fd)
                raise RuntimeError(message)
            try:
                chunk = os.read(fd, 256)
            except BlockingIOError:
                time.sleep(0.05)
                continue
            if not chunk:
                break
            data += chunk
        os.close(fd)
        if not data.strip():
            raise RuntimeError(message)
        return data.decode().strip()

    @staticmethod
    def _wait(condition, timeout, message):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise RuntimeError(message)
            time.sleep(0.1)

    # --- the game --------------------------------------------------------------------------

    def start_game(self, *args):
        env = dict(self.env, QT_QPA_PLATFORM=self.platform, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", **self.extra_env)
        self.game_log = open(os.path.join(self.dir, "game.log"), "w")
        self.game_process = self._spawn([self.game, *args], env=env, stdout=self.game_log,
                                        stderr=subprocess.STDOUT)
        return self.game_process

    def game_output(self):
        with open(os.path.join(self.dir, "game.log")) as f:
            return f.read()

    def ini(self):
        path = os.path.join(self.config_home, "zentu.ini")
        if not os.path.exists(path):
            return ""
        with open(path) as f:
            return f.read()

    def start_orca(self):
        """Orca itself, with its debug log standing in for speech: no speech server is started
        (speech goes nowhere), and every utterance is logged as SPEECH OUTPUT."""
        self.orca_log = os.path.join(self.dir, "orca.log")
        prefs = os.path.join(self.dir, "orca-prefs")
        os.mkdir(prefs)
        env = dict(self.env, SPEECHD_ADDRESS="unix_socket:" + os.path.join(self.dir, "no-speech"),
                   GTK_A11Y="none")
        wrapper = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_line_log.py")
        self._spawn(["/usr/bin/python3", wrapper, "--user-prefs", prefs, "--debug-file", self.orca_log, "--disable", "braille",
                     "--disable", "braille-monitor"], env=env,
                    stdout=open(self.orca_log + ".out", "w"), stderr=subprocess.STDOUT)
        try:
            self._wait(lambda: "registering listener for: window:destroy" in self.orca_output(), 60,
                       "Orca did not start")
            time.sleep(2)
        except RuntimeError:
            print(self.orca_output()[-1500:])
            print(open(self.orca_log + ".out").read()[-3000:])
            raise

    def orca_output(self):
        try:
            with open(self.orca_log, errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def spoken(self):
        """What Orca said, in order."""
        return spoken_in(self.orca_output())

    # --- shutdown --------------------------------------------------------------------------

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            self._stop(process)
        self.processes.clear()
        if os.environ.get("ZENTU_KEEP_SESSION"):
            print("session kept in", self.dir)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)
        return False

    @staticmethod
    def _stop(process):
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait(timeout=5)
        else:
            # Helpers left in the group (the accessibility bus's own daemon) go too.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
