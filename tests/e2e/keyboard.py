"""Plays one game of the running program with the keyboard alone and reads
it through AT-SPI after every key, as a screen reader would; the board is
also looked at by screenshots. Run by keyboard.sh, which passes the game
window's id in GAME_WIN and a folder for the screenshots in E2E_SHOTS."""

import os
import subprocess
import sys

import pyatspi

import atspi_common
from atspi_common import LETTERS, fail, find, listen_for_changes, poll, pump, text_of, wait_for, walk

# The order in which a player who knows Finnish tries letters; Ä and Ö are
# typed early, before the game can be decided.
FREQUENT_FIRST = "ÄÖAITENSLKUOMVRJHYPDGBFCWZQX"
KEYSYMS = {"Ä": "adiaeresis", "Ö": "odiaeresis"}
RESULT_TITLES = ("Sorry vaan !", " Onneksi olkoon! ")
GAME_WIN = os.environ["GAME_WIN"]
SHOTS = os.environ["E2E_SHOTS"]


def save_failure(_message):
    subprocess.run(["import", "-window", "root", os.path.join(SHOTS, "keyboard-failure.png")])
    log = os.path.join(os.environ.get("E2E_TMP", ""), "game.log")
    if os.path.exists(log):
        with open(log, encoding="utf-8", errors="replace") as output:
            print("the program's last output:\n" + "".join(output.readlines()[-40:]), file=sys.stderr)


atspi_common.on_fail = save_failure


def state(node, flag):
    return node.getState().contains(flag)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def focus_window(window):
    """Gives an X window the keyboard focus, as a window manager would."""
    def focused():
        xdotool("windowfocus", window)
        return subprocess.run(["xdotool", "getwindowfocus"], capture_output=True,
                              text=True).stdout.strip() == window
    wait_for("window %s to take the focus" % window, focused)


def key_of(letter, upper=False):
    """The letter's own key, with Shift for upper case. (An upper-case keysym
    would have xdotool look for a key of its own, or make one for a moment.)"""
    name = KEYSYMS.get(letter, letter.lower())
    return "shift+" + name if upper else name


def screenshot(name):
    path = os.path.join(SHOTS, "keyboard-%s.png" % name)
    subprocess.run(["import", "-window", "root", path], check=True)
    return path


def signature(path, node):
    """A checksum of the pixels of a screenshot under an accessible node."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    crop = "%dx%d+%d+%d" % (box.width, box.height, box.x, box.y)
    return subprocess.run(["convert", path, "-crop", crop, "+repage", "-format", "%#", "info:"],
                          capture_output=True, text=True, check=True).stdout.strip()


def main():
    app = wait_for("the application zorvanti", lambda: next(
        (a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "zorvanti"), None))
    frame = wait_for("the game window", lambda: find(app, pyatspi.ROLE_FRAME, "Zorvanti   "))
    keys = {n.name: n for n in walk(frame) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name in LETTERS}
    if sorted(keys) != sorted(LETTERS):
        fail("keys found by name: %s" % "".join(sorted(keys)))
    board = find(frame, pyatspi.ROLE_LABEL, "Sana")
    figure = find(frame, pyatspi.ROLE_LABEL, "Hirsipuu")
    if board is None or figure is None:
        fail("the word board or the figure is missing from the tree")

    def dialog():
        return next((w for w in app if w is not None and w.name in RESULT_TITLES), None)

    def focused_key():
        return next((k for k, n in keys.items() if state(n, pyatspi.STATE_FOCUSED)), None)

    heard = listen_for_changes()

    start = text_of(board)
    if "_" not in start or text_of(figure) != "0 / 6":
        fail("the game starts with the board %r and the figure %r" % (start, text_of(figure)))
    print("board %r" % start)
    game = {"reading": start, "wrong": 0, "used": [], "wrong_letters": [], "found": 0}

    def guessed(letter, press):
        """Presses keys that guess the letter; waits until the game has
        judged it and checks the board and the figure. Returns the result
        box if the guess ended the game."""
        before_reading, before_figure = game["reading"], "%d / 6" % game["wrong"]
        shot_before = screenshot("before")
        press()
        judged = lambda: dialog() or (not state(keys[letter], pyatspi.STATE_ENABLED) and "judged")
        if letter in KEYSYMS:
            # xdotool types ä and ö on a spare key that it maps for the moment
            # of the press and then maps back; a program that reads the keymap
            # only after that, as a busy machine can make it, sees no letter.
            # The letter is typed again then: once taken, a second one is ignored.
            for _ in range(3):
                if poll(judged, 5)[0]:
                    break
                print("typed %s again" % letter)
                press()
        outcome = wait_for("the game to judge %s" % letter, judged)
        game["used"].append(letter)
        if outcome != "judged":
            return outcome
        reading, figure_reading = text_of(board), text_of(figure)
        if reading != before_reading:
            changed = [(a, b) for a, b in zip(before_reading.split(" "), reading.split(" ")) if a != b]
            if not changed or any(a != "_" or b != letter for a, b in changed) or figure_reading != before_figure:
                fail("%s changed the board from %r to %r and the figure to %r"
                     % (letter, before_reading, reading, figure_reading))
            game["found"] += 1
            # The board on the screen changes with its accessible text.
            wait_for("the board on the screen to show %s" % letter,
                     lambda: signature(screenshot("after"), board) != signature(shot_before, board))
        else:
            game["wrong"] += 1
            game["wrong_letters"].append(letter)
            if figure_reading != "%d / 6" % game["wrong"]:
                fail("%s left the board as it was but the figure reads %r" % (letter, figure_reading))
        game["reading"] = reading
        print("%s: board %r, figure %r" % (letter, reading, figure_reading))
        return None

    focus_window(GAME_WIN)
    # Tab to a key and guess it with Space; the focus moves on to the next
    # key, which Return guesses.
    first_focus = focused_key()
    xdotool("key", "Tab")
    tabbed = wait_for("a key to take the focus by Tab", lambda: focused_key() not in (None, first_focus) and focused_key())
    box = guessed(tabbed, lambda: xdotool("key", "space"))
    if box is None:
        nxt = wait_for("the focus to leave the used key", lambda: focused_key() not in (None, tabbed) and focused_key())
        box = guessed(nxt, lambda: xdotool("key", "Return"))

    checked_used_letter = False
    for letter in FREQUENT_FIRST:
        if box is not None:
            break
        if letter in game["used"]:
            continue
        if not checked_used_letter and game["wrong_letters"] and letter not in KEYSYMS:
            # A used wrong letter, typed in upper case, before the next one: if
            # it were taken it would add a piece to the figure. (Not before ä
            # or ö: xdotool puts them on a spare key only for the moment of
            # the press, and a program still busy with the key before would
            # read the keymap after it has been taken back.)
            used = game["wrong_letters"][0]
            xdotool("key", key_of(used, upper=True))
            checked_used_letter = True
            print("typed the used letter %s again" % used)
        box = guessed(letter, lambda: xdotool("key", key_of(letter)))
    if box is None:
        fail("no result box after every letter")
    if not checked_used_letter:
        fail("no used wrong letter was typed again")
    last = game["used"][-1]
    print("%s ended the game: %r" % (last, box.name))
    screenshot("result-box")

    # Letters typed at the window while the box is open go nowhere.
    unused = next(c for c in FREQUENT_FIRST if c not in game["used"])
    xdotool("key", key_of(unused))
    # Return closes the box.
    box_window = wait_for("the box's X window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^%s$" % box.name],
        capture_output=True, text=True).stdout.split())[0]
    focus_window(box_window)
    xdotool("key", "Return")
    wait_for("the result box to close", lambda: dialog() is None)
    focus_window(GAME_WIN)

    def fresh():
        reading = text_of(board)
        return (text_of(figure) == "0 / 6" and "_" in reading and all(t in ("_", "-", "/") for t in reading.split(" "))
                and reading)
    fresh_reading = wait_for("the next game", fresh)
    wait_for("the games box to count the game", lambda: [
        n for n in walk(frame) if n.getRole() == pyatspi.ROLE_LABEL and n.name == "Pelit" and n.description == "1"])
    disabled = [k for k, n in keys.items() if not state(n, pyatspi.STATE_ENABLED)]
    if disabled:
        fail("in the next game keys %s are used before any guess" % "".join(disabled))
    screenshot("next-game")
    # One more letter in the new game: once it is judged, nothing typed
    # before it is still on its way.
    found, wrong = game["found"], game["wrong"]
    game.update(reading=fresh_reading, wrong=0, used=[], wrong_letters=[], found=0)
    if guessed(unused, lambda: xdotool("key", key_of(unused))) is not None:
        fail("the first guess of the next game ended it")
    disabled = sorted(k for k, n in keys.items() if not state(n, pyatspi.STATE_ENABLED))
    if disabled != [unused]:
        fail("after %s the used keys are %s" % (unused, "".join(disabled)))
    print("next game: board %r" % text_of(board))

    pump(0.5)
    descriptions = [e for e in heard if e == ("object:property-change:accessible-description", "Sana")]
    values = [e for e in heard if e == ("object:property-change:accessible-value", "Hirsipuu")]
    print("heard %d board and %d figure events" % (len(descriptions), len(values)))
    # One per letter found, one for the new game; the figure once per wrong
    # guess and once for its reset.
    if len(descriptions) < found + 1 or len(values) < wrong + 1:
        fail("heard %d board and %d figure events for %d letters found and %d wrong guesses"
             % (len(descriptions), len(values), found, wrong))


main()
