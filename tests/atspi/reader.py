"""A screen reader's view of the running game over the accessibility bus: finding objects,
calling their interfaces and hearing their events, as Orca does; and a player's keys, typed
on the X server's keyboard. Import only once a Session has set up the buses (the bus address is read then)."""

import time

import pyatspi
from gi.repository import GLib

# Every call to the game gets an answer within this time or fails; a hung game fails the test.
pyatspi.setTimeout(10000, 30000)

def pump(seconds=0.0):
    """Runs the client's event loop, delivering the bus events that have arrived."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


def wait_for(condition, timeout=15, what="the condition"):
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            result = condition()
        except Exception:  # an object gone or not there yet
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.1)


def game_application(timeout=30):
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Zentu":
                return app
    return wait_for(find, timeout, "the game on the accessibility bus")


def descendants(node, depth=0):
    if node is None or depth > 14:
        return
    yield node
    for child in node:
        yield from descendants(child, depth + 1)


def find(root, role=None, name=None, name_contains=None, predicate=None):
    """The first object under root that matches: role is one of pyatspi's ROLE_ constants, whose
    names differ between versions of the accessibility bus."""
    for node in descendants(root):
        try:
            if role is not None and node.getRole() != role:
                continue
            if name is not None and node.name != name:
                continue
            if name_contains is not None and name_contains not in node.name:
                continue
            if predicate is not None and not predicate(node):
                continue
            return node
        except Exception:
            continue
    return None


def wait_find(root, timeout=15, **criteria):
    return wait_for(lambda: find(root, **criteria), timeout, "an object with %r" % criteria)


def do_action(node, action_name):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() == action_name.lower():
            try:
                actions.doAction(i)
            except GLib.GError:
                pass  # an action that opens a modal window answers only when it closes
            return
    raise AssertionError("%s has no action %s" % (node.name, action_name))


def key(*names):
    """Types a key, or a chord (modifiers held while the last key is pressed), on the X
    server's keyboard as a player would: ("Control", "KP_7") is Ctrl+keypad 7."""
    import subprocess
    subprocess.run(["xdotool", "key", "--delay", "60", "+".join(names)], check=True, timeout=15,
                   capture_output=True)
    pump(0.1)


class Listener:
    """Collects the game's events of some kinds, as (kind, source name, text) triples."""

    def __init__(self, *kinds):
        self.events = []
        self.kinds = kinds
        pyatspi.Registry.registerEventListener(self._on_event, *kinds)

    def _on_event(self, event):
        try:
            source = event.source.name
        except Exception:
            source = None
        self.events.append((event.type, source, event.any_data))

    def texts(self, kind, source):
        return [data for (k, s, data) in self.events if k == kind and s == source]

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on_event, *self.kinds)


def focus_window(pattern, by="--name"):
    """Gives the X input focus to the window whose title (or, with by="--class", class)
    matches, as a window manager does when a dialog above it closes (the test's X server
    runs none)."""
    import subprocess
    subprocess.run(["xdotool", "search", "--sync", "--limit", "1", by, pattern,
                    "windowfocus"], check=True, timeout=15, capture_output=True)
    pump(0.3)


def activate_under_weston(frame):
    """Makes the game's window the one with the keyboard under the Wayland compositor. A window
    that the compositor mapped without giving it the keyboard (it happens now and then while
    the compositor is still starting) is clicked, as a player would click it."""
    import subprocess
    focus_window("^Weston Compositor$", by="--class")
    try:
        wait_for(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), 3, "the window active")
        return
    except AssertionError:
        pass
    # The compositor's output is 800 by 600 and the game's window always covers its centre.
    subprocess.run(["xdotool", "search", "--limit", "1", "--class", "^Weston Compositor$",
                    "mousemove", "--window", "%1", "400", "300", "click", "1"],
                   check=True, timeout=15, capture_output=True)
    wait_for(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), 10, "the window active")
