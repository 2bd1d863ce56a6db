#!/usr/bin/env bash
# A whole game played with the keyboard alone on the real program: Tab, Space
# and Return on the focused key, then typed letters, ä and ö included. The
# accessible board and figure are read through the accessibility bus after
# every guess, and the board is looked at by screenshots. The result box is
# closed with Return, which must not guess anything in the next game. Brings up
# its own session bus, accessibility bus and X server, and takes them down again.
#
#   keyboard.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
GAME=$1

source "$here/private-bus.sh" "$0" "$@"

source "$here/xlib.sh"
trap cleanup EXIT
start_x
start_atspi_bus

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 SDL_AUDIODRIVER=dummy
start_game "$GAME"

export GAME_WIN E2E_TMP E2E_SHOTS="${E2E_ARTIFACTS:-$E2E_TMP}"
mkdir -p "$E2E_SHOTS"
/usr/bin/python3 "$here/keyboard.py" || fail "the game did not follow the keyboard"

xdotool windowfocus --sync "$GAME_WIN"
xdotool key F2
wait_game_gone
status=0
wait "$GAME_PID" || status=$?
(( status == 0 )) || fail "the program ended with status $status"
echo "keyboard: all checks passed"
