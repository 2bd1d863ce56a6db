"""Reads the running game through AT-SPI as a screen reader would and plays
one game with real mouse clicks, checking after each click that the word
board or the figure tells what happened. Run by accessibility.sh."""

import subprocess

import pyatspi

from atspi_common import LETTERS, fail, find, listen_for_changes, pump, text_of, wait_for, walk

LOSS_TITLE = "Sorry vaan !"
WIN_TITLE = " Onneksi olkoon! "


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def enabled(node):
    return node.getState().contains(pyatspi.STATE_ENABLED)


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def click(node):
    x, y = centre(node)
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def expected_reading(word, found):
    """The board as the player sees it, with the letters found so far."""
    pieces = []
    for piece in word.split(" "):
        if not piece:
            continue
        pieces.append(" ".join(c.upper() if not c.isalpha() or c.upper() in found else "_"
                               for c in piece))
    return " / ".join(pieces)


def dialog(app):
    for window in app:
        if window is not None and window.name in (LOSS_TITLE, WIN_TITLE):
            return window
    return None


def main():
    app = wait_for("the application zorvanti", lambda: next(
        (a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "zorvanti"), None))
    frame = wait_for("the game window", lambda: find(app, pyatspi.ROLE_FRAME, "Zorvanti   "))

    # The 28 keys, named by their letters, in a row 24 pixels apart.
    keys = {}
    for node in walk(frame):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name in LETTERS:
            keys[node.name] = node
    if sorted(keys) != sorted(LETTERS):
        fail("keys found by name: %s" % "".join(sorted(keys)))
    for letter, key in keys.items():
        if not showing(key) or not enabled(key):
            fail("key %s is not shown and enabled" % letter)
    (ax, ay), (bx, by) = centre(keys["A"]), centre(keys["B"])
    if (bx - ax, by - ay) != (24, 0):
        fail("keys A and B are %d, %d apart" % (bx - ax, by - ay))

    # The boxes are named for what they count; the count is their description.
    for role, name, description in [(pyatspi.ROLE_LABEL, "Pelit", "0"),
                                    (pyatspi.ROLE_LABEL, "Voitot", "0"),
                                    (pyatspi.ROLE_LABEL, "Aika", "10"),
                                    (pyatspi.ROLE_RADIO_BUTTON, "10 sek", ""),
                                    (pyatspi.ROLE_RADIO_BUTTON, "20 sek", ""),
                                    (pyatspi.ROLE_RADIO_BUTTON, "30 sek", ""),
                                    (pyatspi.ROLE_PUSH_BUTTON, "Aloita", "")]:
        matches = [n for n in walk(frame) if n.getRole() == role and n.name == name
                   and n.description == description]
        if not matches:
            fail("no %s named %r describing %r" % (role, name, description))

    board = find(frame, pyatspi.ROLE_LABEL, "Sana")
    figure = find(frame, pyatspi.ROLE_LABEL, "Hirsipuu")
    if board is None or figure is None:
        fail("the word board or the figure is missing from the tree")
    start = text_of(board)
    tokens = start.split(" ")
    blanks = tokens.count("_")
    if blanks == 0 or any(t not in ("_", "-", "/") for t in tokens) or board.description != start:
        fail("the board at the start reads %r (description %r)" % (start, board.description))
    if text_of(figure) != "0 / 6" or figure.queryValue().currentValue != 0:
        fail("the figure at the start reads %r" % text_of(figure))
    print("board %r, %d blanks; figure %r" % (start, blanks, text_of(figure)))

    # Show the word after a loss, through the menu item's own action.
    menu = find(frame, pyatspi.ROLE_MENU_ITEM, "Sanan näyttö")
    show_word = next(n for n in walk(menu) if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == "Päällä")
    show_word.queryAction().doAction(0)
    wait_for("the word display to be switched on",
             lambda: show_word.getState().contains(pyatspi.STATE_CHECKED))

    heard = listen_for_changes()

    found = set()
    wrong = 0
    reading = start
    end = None
    for letter in LETTERS:
        before_reading, before_figure = reading, "%d / 6" % wrong
        click(keys[letter])
        state = wait_for("the board or the figure to answer %s" % letter, lambda: (
            dialog(app) and ("ended",)
            or (text_of(board) != before_reading or text_of(figure) != before_figure)
            and (text_of(board), text_of(figure))))
        end = dialog(app)
        if end is not None:
            last = letter
            break
        reading, figure_reading = state
        if reading != before_reading:
            found.add(letter)
            changed = [(a, b) for a, b in zip(before_reading.split(" "), reading.split(" ")) if a != b]
            if not changed or any(a != "_" or b != letter for a, b in changed) or figure_reading != before_figure:
                fail("%s changed the board from %r to %r and the figure to %r"
                     % (letter, before_reading, reading, figure_reading))
        else:
            wrong += 1
            if figure_reading != "%d / 6" % wrong:
                fail("%s left the board as it was but the figure reads %r" % (letter, figure_reading))
        wait_for("key %s to be disabled" % letter, lambda: not enabled(keys[letter]))
        print("%s: board %r, figure %r" % (letter, reading, figure_reading))

    if end is None:
        fail("no game ended after all 28 keys")
    final = text_of(board)
    if end.name == LOSS_TITLE:
        word = next(n.name for n in walk(frame) if n.getRole() == pyatspi.ROLE_LABEL and n.description == "Oikea sana")
        letters = sum(1 for c in word if c.isalpha())
        print("lost on %s: the word was %r" % (last, word))
        if letters != blanks:
            fail("the word %r has %d letters, the board had %d blanks" % (word, letters, blanks))
        if final != expected_reading(word, found) or text_of(figure) != "6 / 6":
            fail("behind the loss box the board reads %r (expected %r), the figure %r"
                 % (final, expected_reading(word, found), text_of(figure)))
    else:
        print("won on %s: %r" % (last, final))
        if "_" in final or len([t for t in final.split(" ") if t not in ("-", "/")]) != blanks:
            fail("behind the win box the board reads %r" % final)

    ok = next(n for n in walk(end) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    ok.queryAction().doAction(0)
    wait_for("the message box to close", lambda: dialog(app) is None)
    wait_for("the next game", lambda: text_of(figure) == "0 / 6" and "_" in text_of(board)
             and all(t in ("_", "-", "/") for t in text_of(board).split(" ")))
    games = wait_for("the games box to count the game", lambda: [
        n for n in walk(frame) if n.getRole() == pyatspi.ROLE_LABEL and n.name == "Pelit" and n.description == "1"])
    print("next game: board %r, games %r" % (text_of(board), games[0].description))

    pump(0.5)
    board_events = [e for e in heard if e[1] == "Sana"]
    figure_values = [e for e in heard if e == ("object:property-change:accessible-value", "Hirsipuu")]
    descriptions = [e for e in board_events if e[0] == "object:property-change:accessible-description"]
    # One per letter found and one for the new game; the figure once per wrong guess and its reset.
    if len(descriptions) < len(found) + 1:
        fail("heard %d description changes of the board for %d letters found and a new game"
             % (len(descriptions), len(found)))
    expected_values = (6 if end.name == LOSS_TITLE else wrong) + 1
    if len(figure_values) < expected_values:
        fail("heard %d value changes of the figure, expected %d" % (len(figure_values), expected_values))
    print("heard %d board and %d figure events" % (len(board_events), len(figure_values)))


main()
