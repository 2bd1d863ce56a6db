#!/usr/bin/env bash
# A timed game that runs out: the time limit is switched on from the menu,
# "Aloita" is clicked and no letter: the time box counts down once a second,
# the "Aika loppui" box opens 10 to 11 seconds after the click, and after it
# the panel is back, the keys are hidden and one game is counted.
#
#   timed-game.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/gamelib.sh"
GAME=$1
start_x

PANEL_BORDER=600,96,65,1
START_BUTTON=592,224,81,41
CHOICES=600,128,65,87

step "start"
open_game "$GAME"
expect_new_game "at start"
measure "$SHOT" "light:$PANEL_BORDER" "dark:$START_BUTTON" "sig:$GAMES_AREA" "sig:$WINS_AREA"
((M[0] > 180 && M[1] > 180)) || fail "the time panel shows at start"
games_zero=${M[2]} wins_zero=${M[3]}

# The panel: the time box's border and the start button's caption are dark
# where the picture is light.
panel_shown() {
    measure "$SHOT" "light:$PANEL_BORDER" "dark:$START_BUTTON" "dark:$CHOICES"
    ((M[0] < 100 && M[1] < 100 && M[2] < 100))
}
waiting_for_start() {
    panel_shown && keys_all hidden
}

step "time limit on"
time_limit_on
until_shot 10 waiting_for_start || fail "after Aikarajoitus > Päällä the panel is not shown with the keys hidden (${KEY_STATE[*]})"
measure "$SHOT" "sig:$GAMES_AREA"
[[ ${M[0]} == "$games_zero" ]] || fail "the games count is not 0 with the limit on"

# The time box's two digits, looked at apart (leaving out the two pixel
# columns where they meet): the left one is "1" in "10" and "0" from "09"
# down to "00", while the right one changes every second.
digits() {
    import -window root -crop "63x23+$((CX + 601))+$((CY + 97))" +repage "$E2E_TMP/time.miff"
    measure "$E2E_TMP/time.miff" sig:0,0,29,23 sig:32,0,31,23
    LEFT=${M[0]} RIGHT=${M[1]}
}
digits
ten_left=$LEFT ten_right=$RIGHT

step "Aloita and no click"
started=$(now_ms)
click_client $((592 + 40)) $((224 + 20))
lefts=() rights=()
last="$ten_left $ten_right"
box=""
deadline=$((started + 20000))
while (($(now_ms) < deadline)); do
    # The box cannot come before ten seconds; after "00" only the box is
    # looked for, so that its time is taken closely.
    if (($(now_ms) - started > 9500 || ${#rights[@]} == 10)); then
        box=$(find_window "$TIMEOUT_TITLE")
        [[ -n $box ]] && break
    fi
    ((${#rights[@]} < 10)) || continue
    digits
    [[ "$LEFT $RIGHT" != "$last" ]] || continue
    for seen in "${rights[@]}"; do
        [[ $seen != "$RIGHT" ]] || fail "the time box went back to a count it showed before"
    done
    lefts+=("$LEFT") rights+=("$RIGHT")
    last="$LEFT $RIGHT"
    echo "count ${#rights[@]} at $(($(now_ms) - started)) ms"
done
ended=$(now_ms)
[[ -n $box ]] || fail "no 'Aika loppui' box within 20 s"
took=$((ended - started))
echo "the time-out box opened $took ms after Aloita"
((took >= 9900 && took <= 11700)) || fail "the time-out came after $took ms, not 10 to 11 s"
# "09" to "00", one a second; a poll on a busy machine may miss one or two.
((${#rights[@]} >= 8)) || fail "the time box showed ${#rights[@]} counts, not the ten from 09 to 00"
for left in "${lefts[@]}"; do
    [[ $left == "${lefts[0]}" ]] || fail "the left digit changed during the countdown"
done
[[ ${lefts[0]} != "$ten_left" ]] || fail "the countdown shows no leading 0 after 10"

step "behind the time-out box"
snap
measure "$SHOT" "dark:$START_BUTTON" "sig:$GAMES_AREA"
((M[0] > 180)) || fail "the start button shows during the countdown's end"
[[ ${M[1]} == "$games_zero" ]] || fail "the games count changed while the box is open"
digits
[[ "$LEFT $RIGHT" == "$last" ]] || fail "the last count did not stay in the time box while the box is open"
keys_all red || fail "the keys were not shown during the countdown (${KEY_STATE[*]})"

step "after OK"
answer_box "$box"
after_timeout() {
    waiting_for_start || return 1
    measure "$SHOT" "sig:$GAMES_AREA" "sig:$WINS_AREA" "sig:601,97,29,23" "sig:633,97,31,23"
    [[ ${M[0]} != "$games_zero" && ${M[1]} == "$wins_zero" && ${M[2]} == "$ten_left" && ${M[3]} == "$ten_right" ]]
}
until_shot 10 after_timeout || fail "after the time-out: panel, hidden keys, '10' and a games count of 1 expected"

game_keys F2
wait_game_end "F2 did not end the program"
echo "timed game: all checks passed in $(elapsed) s"
