#!/usr/bin/env bash
# The real program read through the accessibility bus, as a screen reader reads
# it: every control named, the word board and the figure readable, and both
# following real clicks on the keys. Brings up its own session bus,
# accessibility bus and X server, and takes them down again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
GAME=$1

source "$here/private-bus.sh" "$0" "$@"

source "$here/xlib.sh"
trap cleanup EXIT
start_x

start_atspi_bus

# Qt offers its tree on the bus without waiting for a desktop to ask for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 SDL_AUDIODRIVER=dummy
start_game "$GAME"

/usr/bin/python3 "$here/accessibility.py" || fail "the accessibility tree is not as expected"

xdotool windowactivate --sync "$GAME_WIN" 2>/dev/null || xdotool windowfocus --sync "$GAME_WIN"
xdotool key F2
wait_game_gone
# Taking the window down with a screen reader attached must not crash it.
status=0
wait "$GAME_PID" || status=$?
(( status == 0 )) || fail "the program ended with status $status"
echo "accessibility: all checks passed"
