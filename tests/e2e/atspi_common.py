"""What the end-to-end scripts that read the game through AT-SPI share: waiting
for a state while events arrive, walking the tree, and finding a node by role
and name. Roles are compared as constants: their names differ between AT-SPI
versions ("push button" on one, "button" on another)."""

import os
import sys
import time

import pyatspi
from gi.repository import GLib

LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖ"

# Called with the message before a failing script exits, for a screenshot or
# the program's output; None when a script has nothing to add.
on_fail = None


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    if on_fail is not None:
        on_fail(message)
    sys.exit(1)


# How many times longer a wait may take: more than 1 under emulation (xlib.sh sets it).
SLOW = float(os.environ.get("E2E_SLOW", "1"))


def pump(seconds):
    """Lets accessibility events arrive while waiting."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def poll(probe, timeout, step=0.05):
    """Polls probe until it returns something true, for at most timeout
    seconds; gives (result, None), or (None, the last error) on time-out. The
    program answers nothing while it plays a sound, so failed calls are
    retried."""
    end = time.monotonic() + timeout * SLOW
    error = None
    while time.monotonic() < end:
        try:
            result = probe()
            if result:
                return result, None
        except Exception as e:  # a call into a busy program times out
            error = e
        pump(step)
    return None, error


def wait_for(what, probe, timeout=30, step=0.05):
    """Polls probe until it returns something true; fails after timeout."""
    result, error = poll(probe, timeout, step)
    if result:
        return result
    fail("timed out waiting for %s (%s)" % (what, error))


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find(root, role, name):
    """The first node below root with the role constant and the name."""
    for node in walk(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def text_of(node):
    return node.queryText().getText(0, -1)


def listen_for_changes():
    """Starts recording the board's and the figure's change events as
    (type, source name) pairs and returns the list they are added to."""
    heard = []

    def on_event(event):
        try:
            heard.append((event.type, event.source.name))
        except Exception:  # the source may be gone already
            pass

    pyatspi.Registry.registerEventListener(
        on_event, "object:property-change:accessible-description",
        "object:property-change:accessible-value", "object:text-changed")
    pump(1.0)  # the program learns that someone listens
    return heard
