#!/usr/bin/env bash
# The About window: F12 opens "Ohjelmasta", Escape closes it; with it open, F2
# closes the game window but the program goes on, answering the About window,
# until that is closed too.
#
#   about-window.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/gamelib.sh"
GAME=$1
start_x

about_look() { import -window "$1" "$E2E_TMP/about.miff" && identify -format '%#' "$E2E_TMP/about.miff"; }

step "start"
open_game "$GAME"

step "F12 and Escape"
game_keys F12
about=$(wait_window '^Ohjelmasta$')
window_shown "$GAME_WIN" || fail "the game window went away when About opened"
focus "$about"
xdotool key Escape
wait_window_gone "$about"
game_running || fail "the program ended when About was closed"
window_shown "$GAME_WIN" || fail "the game window went away with About"

step "F2 with About open"
game_keys F12
about=$(wait_window '^Ohjelmasta$')
game_keys F2
wait_window_gone "$GAME_WIN"
game_running || fail "the program ended while About was open"
window_shown "$about" || fail "About closed with the game window"

# The program still answers: Tab moves the focus in About, which shows once it
# reaches a button (the icon box before it shows no focus).
focus "$about"
before=$(about_look "$about")
answered=0
for _ in 1 2 3 4; do
    xdotool key Tab
    deadline=$(($(now_ms) + 1500))
    while (($(now_ms) < deadline)); do
        [[ $(about_look "$about") != "$before" ]] && { answered=1; break 2; }
        sleep 0.1
    done
done
((answered)) || fail "About did not answer Tab after the game window closed"
game_running || fail "the program ended while About was open"

step "closing About ends the program"
xdotool key Escape
wait_game_end "the program did not end when About was closed"
((GAME_STATUS == 0)) || fail "the program ended with status $GAME_STATUS"

echo "about window: all checks passed in $(elapsed) s"
