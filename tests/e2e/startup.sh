#!/usr/bin/env bash
# The real program on an X server: off the task bar, the window's size, the places of the rules,
# the keys and the background picture, and F1 and F2 pressed as a person would.
set -euo pipefail
source "$(dirname "$0")/xlib.sh"
trap cleanup EXIT
GAME=$1

start_x
start_game "$GAME"
window_origin

# Kept off the task bar: the state is on the window from its first map.
xprop -id "$GAME_WIN" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR' ||
  fail "the window is not kept off the task bar: $(xprop -id "$GAME_WIN" _NET_WM_STATE)"

shot="$E2E_TMP/start.png"
screenshot "$shot"

# The built-in pictures were decoded when the program was built and the menu
# bar's overflow icon is read only when shown: no picture format plugin is
# loaded to start the game.
if grep -q '/imageformats/' "/proc/$GAME_PID/maps"; then
  fail "picture format plugins loaded at start: $(grep -o '[^/]*/imageformats/[^ ]*' "/proc/$GAME_PID/maps" | sort -u | tr '\n' ' ')"
fi

# Nor does drawing the first frame start Qt's helper threads.
pooled=$(cat /proc/"$GAME_PID"/task/*/comm | grep -c 'Thread (pooled)' || true)
[[ $pooled == 0 ]] || fail "$pooled helper threads started for the first frame"

# The client area lies below the menu bar; find it by the rule on its row 384,
# a black line across the whole width.
top=""
for y in $(seq 0 80); do
  row=$((WIN_Y + y + 384))
  dark=$(convert "$shot" -crop "700x1+$((WIN_X + 2))+$row" +repage -colorspace gray -format '%[fx:mean<0.2?1:0]' info:)
  if [[ "$dark" == 1 ]]; then top=$((WIN_Y + y)); break; fi
done
[[ -n "$top" ]] || fail "no rule line found on client row 384"
left=$WIN_X
echo "client area at $left,$top"

geometry=$(xwininfo -id "$GAME_WIN" | awk '/Width/{w=$2} /Height/{h=$2} END{print w"x"h}')
[[ "${geometry%x*}" == 705 ]] || fail "window width is ${geometry%x*}, not 705"
[[ $(( ${geometry#*x} - (top - WIN_Y) )) == 434 ]] || fail "client height is not 434 ($geometry, menu $((top - WIN_Y)))"

expect_dark() { # x y what
  read -r r g b < <(pixel "$shot" $((left + $1)) $((top + $2)))
  (( r + g + b < 200 )) || fail "$3: pixel ($1,$2) is $r $g $b, not dark"
}
expect_white() {
  read -r r g b < <(pixel "$shot" $((left + $1)) $((top + $2)))
  (( r > 240 && g > 240 && b > 240 )) || fail "$3: pixel ($1,$2) is $r $g $b, not white"
}
expect_dark 100 424 "lower rule"
expect_white 100 383 "white strip above the upper rule"
expect_white 100 386 "white strip below the upper rule"
for i in 0 13 27; do
  x=$((12 + 24 * i))
  expect_dark "$x" 392 "key $i top edge"
  expect_white $((x + 2)) 395 "key $i face"
done
expect_white 5 390 "gap before the first key"
expect_dark 500 360 "ground line"
expect_dark 416 100 "rope"

# The picture covers rows 0 to 378: more colours there than on the white strip.
colours=$(convert "$shot" -crop "705x379+$left+$top" +repage -format '%k' info:)
(( colours > 50 )) || fail "the background picture is missing ($colours colours)"

# F1 draws a new word: the board area changes (the draw is random, so try a few times).
board() { convert "$1" -crop "340x120+$((left + 10))+$((top + 30))" +repage -format '%#' info:; }
before=$(board "$shot")
changed=0
for _ in 1 2 3 4 5; do
  xdotool windowactivate --sync "$GAME_WIN" 2>/dev/null || xdotool windowfocus --sync "$GAME_WIN"
  xdotool key F1
  # The new board takes as long to show as a busy machine needs: look for up to 5 s.
  for _ in $(seq 25); do
    screenshot "$E2E_TMP/after.png"
    if [[ $(board "$E2E_TMP/after.png") != "$before" ]]; then changed=1; break 2; fi
    sleep 0.2
  done
done
(( changed )) || fail "F1 did not draw a new word"

# F2 ends the program.
xdotool key F2
wait_game_gone
echo "startup: all checks passed"
