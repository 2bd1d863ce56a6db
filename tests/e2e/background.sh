#!/usr/bin/env bash
# The background chosen from the menu: a colour typed into the colour dialog
# becomes the window's back colour with the score boxes staying white; a
# cancelled colour dialog keeps that colour; a picture chosen in the file
# dialog is drawn at its own size from the top-left corner with white around it.
#
#   background.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/gamelib.sh"
GAME=$1
start_x

STRIP=2,388,8,30          # the white strip left of the "A" key
OPEN_SKY=600,280,60,40    # right of the post, above the ground line
SCORE_CORNERS=(27,259,6,6 107,259,6,6)
COLOUR="48 96 192"        # #3060c0

near() { # "R G B" "R G B": within 3 in every channel
    local a b i
    read -ra a <<<"$1"
    read -ra b <<<"$2"
    for i in 0 1 2; do
        ((a[i] - b[i] <= 3 && b[i] - a[i] <= 3)) || return 1
    done
}

white_area() { # KIND:AREA... all near white
    local v
    measure "$SHOT" "$@"
    for v in "${M[@]}"; do ((v >= 245)) || return 1; done
}

step "start"
open_game "$GAME"
expect_new_game "at start"
measure "$SHOT" "rgb:$STRIP"
near "${M[0]}" "255 255 255" || fail "the strip is ${M[0]}, not white, at start"
barrier

step "a colour typed into the colour dialog"
pick_colour
dialog=$(wait_window '^Valitse väri$')
focus "$dialog"
xdotool key alt+h ctrl+a
xdotool type --delay 15 '#3060c0'
xdotool key Return
wait_window_gone "$dialog"
barrier
measure "$SHOT" "rgb:$STRIP" "rgb:$OPEN_SKY"
near "${M[0]}" "$COLOUR" || fail "the strip is ${M[0]}, not $COLOUR"
near "${M[1]}" "$COLOUR" || fail "the picture did not give way to the colour: ${M[1]}"
white_area "dark:${SCORE_CORNERS[0]}" "dark:${SCORE_CORNERS[1]}" || fail "the score boxes did not stay white"

step "a cancelled colour dialog"
pick_colour
dialog=$(wait_window '^Valitse väri$')
focus "$dialog"
xdotool key Escape
wait_window_gone "$dialog"
barrier
measure "$SHOT" "rgb:$STRIP" "rgb:$OPEN_SKY"
near "${M[0]}" "$COLOUR" || fail "after a cancel the strip is ${M[0]}, not $COLOUR"
near "${M[1]}" "$COLOUR" || fail "after a cancel the window is ${M[1]}, not $COLOUR"
white_area "dark:${SCORE_CORNERS[0]}" "dark:${SCORE_CORNERS[1]}" || fail "the score boxes did not stay white"

step "a picture chosen in the file dialog"
picture="$(dirname "$GAME")/taustat/metsa.jpg"
[[ $(identify -format '%wx%h' "$picture") == 480x300 ]] || fail "$picture is not 480 x 300"
pick_picture
answer_file_dialog "$picture"
barrier
snap "$E2E_TMP/picture.png"
# Parts of the picture that nothing of the game covers: its left edge, a patch
# at its top beside the beam, and its bottom-right corner.
for area in 0,0,15,300 360,0,38,60 430,270,50,30; do
    IFS=, read -r x y w h <<<"$area"
    convert "$E2E_TMP/picture.png" -crop "${w}x${h}+$x+$y" +repage "$E2E_TMP/seen.ppm"
    convert "$picture" -crop "${w}x${h}+$x+$y" +repage "$E2E_TMP/file.ppm"
    difference=$(compare -metric RMSE "$E2E_TMP/seen.ppm" "$E2E_TMP/file.ppm" null: 2>&1 | sed -n 's/.*(\(.*\))/\1/p')
    [[ -n $difference ]] || fail "could not compare the picture at $area"
    above 0.03 "$difference" || fail "the window at $x,$y ${w}x$h is not the picture (difference $difference)"
    echo "picture at $area: difference $difference"
done
cp "$E2E_TMP/picture.png" "$SHOT"
# White beside and below the picture, and in the strip.
white_area "dark:482,170,50,120" "dark:0,302,350,50" "dark:$STRIP" ||
    fail "the window is not white around the picture"

game_keys F2
wait_game_end "F2 did not end the program"
echo "background: all checks passed in $(elapsed) s"
