#!/usr/bin/env bash
# Whole games played by clicking the letter keys, looked at and listened to:
# a lost game, a lost game with the word shown, a won game, and a game of a
# program folder without its voice folder, which must play in silence.
# Sound goes to a private PulseAudio null sink and is recorded from its monitor.
#
#   games.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/gamelib.sh"
GAME=$1
need_sound_tools
start_x
start_pulse

# How long a search for a won game may take at most: playing the letters in
# order of frequency wins 53 of the 326 words, so 40 games brought no win about
# once in 1200 runs, and the check runs under two sound servers and again
# sanitized. 65 games (a lost one takes about 5 s) fail about once in 100,000.
# A run ends at its first win, so the bound costs nothing but in that case.
WIN_HUNT_GAMES=65
WIN_HUNT_SECONDS=360

step "start"
open_game "$GAME"
snap
measure "$SHOT" "sig:$GAMES_AREA" "sig:$WINS_AREA" "sig:$LOSS_WORD_AREA"
games_zero=${M[0]} wins_zero=${M[1]} no_word=${M[2]}
expect_new_game "at start"

step "click sound"
start_recording "$E2E_TMP/click.raw"
guess "${RARE_FIRST[0]}"
stop_recording
[[ -z $BOX ]] || fail "one click ended the game"
click_peak=$(peak_of "$E2E_TMP/click.raw")
click_loud=$(loud_seconds "$E2E_TMP/click.raw")
echo "click: peak $click_peak, $click_loud s of sound"
above "$click_peak" 0.2 || fail "the click sound was not heard (peak $click_peak)"
above 0.4 "$click_loud" || fail "a single click sounded for $click_loud s"

# Checks the screen behind an open loss box: the whole figure below the box,
# scores as they were before the game, and the word area as expected.
loss_box_screen() { # WORD_EXPECTED(yes|no)
    pieces_of "$SHOT"
    [[ ${PIECES:1} == 11111 ]] || return 1
    keys_show_played || return 1
    measure "$SHOT" "sig:$GAMES_AREA" "sig:$WINS_AREA" "sig:$LOSS_WORD_AREA" "dark:$LOSS_WORD_AREA"
    [[ ${M[0]} == "$games_before" && ${M[1]} == "$wins_before" ]] || return 1
    if [[ $1 == yes ]]; then
        # Dark grey text, not black: the board is black.
        [[ ${M[2]} != "$no_word" ]] && ((M[3] > 30 && M[3] < 110))
    else
        [[ ${M[2]} == "$no_word" ]]
    fi
}

step "lost game"
games_before=$games_zero wins_before=$wins_zero
start_recording "$E2E_TMP/loss.raw"
play_until_box "${RARE_FIRST[@]:1}"
PLAYED=("${RARE_FIRST[0]}" "${PLAYED[@]}")
[[ $OUTCOME == loss ]] || fail "a game of rare letters ended in '$OUTCOME'"
((WRONG == 5)) || fail "the loss came after $WRONG wrong guesses, not on the sixth"
until_shot 10 loss_box_screen no ||
    fail "behind the loss box: figure $PIECES, keys ${KEY_STATE[*]}, or scores or word area not as expected"
stop_recording
loss_sound=$(last_sound_seconds "$E2E_TMP/loss.raw")
echo "loss: last sound $loss_sound s"
# The recording should hold the whole of voice/end.wav, and nothing much longer.
loss_file=$(soxi -D "$(dirname "$GAME")/voice/end.wav")
low=$(awk -v d="$loss_file" 'BEGIN { print d - 0.25 }')
high=$(awk -v d="$loss_file" 'BEGIN { print d + 0.3 }')
above "$loss_sound" "$low" && above "$high" "$loss_sound" ||
    fail "the loss sound lasted $loss_sound s, not about the file's $loss_file s"
answer_box "$BOX"
expect_new_game "after the loss"
measure "$SHOT" "sig:$GAMES_AREA" "sig:$WINS_AREA"
games_one=${M[0]}
[[ $games_one != "$games_zero" ]] || fail "the games count still shows 0 after a loss"
[[ ${M[1]} == "$wins_zero" ]] || fail "the wins count changed after a loss"

step "lost game with the word shown"
show_word_on
games_before=$games_one wins_before=$wins_zero
play_until_box "${RARE_FIRST[@]}"
[[ $OUTCOME == loss ]] || fail "a game of rare letters ended in '$OUTCOME'"
until_shot 10 loss_box_screen yes || fail "the word did not show in dark grey behind the loss box"
answer_box "$BOX"
expect_new_game "after the second loss"
measure "$SHOT" "sig:$GAMES_AREA" "sig:$LOSS_WORD_AREA"
[[ ${M[0]} != "$games_one" && ${M[0]} != "$games_zero" ]] || fail "the games count did not rise to 2"
[[ ${M[1]} == "$no_word" ]] || fail "the new game did not blank the word shown after the loss"
show_word_off

step "won game"
hunt_end=$(($(now_ms) + WIN_HUNT_SECONDS * 1000))
played=0
while :; do
    ((played < WIN_HUNT_GAMES && $(now_ms) < hunt_end)) || fail "no game won in $played games"
    played=$((played + 1))
    measure "$SHOT" "sig:$GAMES_AREA" "sig:$WINS_AREA"
    games_before=${M[0]} wins_before=${M[1]}
    start_recording "$E2E_TMP/game.raw"
    play_until_box "${FREQUENT_FIRST[@]}"
    if [[ $OUTCOME == loss ]]; then
        echo "game $played lost ($(elapsed) s)"
        stop_recording
        answer_box "$BOX"
        expect_new_game "after a lost game"
        continue
    fi
    ((WRONG <= 5)) || fail "a game was won after $WRONG wrong guesses"
    win_box_screen() {
        measure "$SHOT" "sig:$GAMES_AREA" "sig:$WINS_AREA"
        [[ ${M[0]} == "$games_before" && ${M[1]} == "$wins_before" ]] && keys_show_played
    }
    until_shot 10 win_box_screen || fail "behind the win box: keys ${KEY_STATE[*]} or the scores not as before"
    stop_recording
    win_sound=$(last_sound_seconds "$E2E_TMP/game.raw")
    echo "won game $played after $WRONG wrong guesses; last sound $win_sound s"
    above "$win_sound" 1.2 && above 1.6 "$win_sound" || fail "the win sound lasted $win_sound s, not about 1.4 s"
    answer_box "$BOX"
    expect_new_game "after the win"
    measure "$SHOT" "sig:$GAMES_AREA" "sig:$WINS_AREA"
    [[ ${M[0]} != "$games_before" ]] || fail "the games count did not rise after the win"
    [[ ${M[1]} != "$wins_before" && ${M[1]} != "$wins_zero" ]] || fail "the wins count did not rise after the win"
    break
done

step "F2 ends the program"
game_keys F2
wait_game_end "F2 did not end the program"
((GAME_STATUS == 0)) || fail "the program ended with status $GAME_STATUS"

step "a program folder without voice"
folder="$E2E_TMP/no-voice"
mkdir -p "$folder"
cp "$GAME" "$folder/"
cp -rL "$(dirname "$GAME")/taustat" "$folder/" # the media, not links to them
open_game "$folder/$(basename "$GAME")"
expect_new_game "at start without voice"
measure "$SHOT" "sig:$GAMES_AREA" "sig:$WINS_AREA"
games_before=${M[0]} wins_before=${M[1]}
start_recording "$E2E_TMP/silent.raw"
play_until_box "${RARE_FIRST[@]}"
[[ $OUTCOME == loss ]] || fail "a game of rare letters ended in '$OUTCOME'"
until_shot 10 loss_box_screen no || fail "behind the loss box without voice: figure $PIECES"
answer_box "$BOX"
expect_new_game "after the silent loss"
stop_recording
silent_peak=$(peak_of "$E2E_TMP/silent.raw")
echo "without voice: peak $silent_peak"
above 0.001 "$silent_peak" || fail "a game without the voice folder was heard (peak $silent_peak)"
game_keys F2
wait_game_end "F2 did not end the program without voice"
((GAME_STATUS == 0)) || fail "the program without voice ended with status $GAME_STATUS"

echo "games: all checks passed in $(elapsed) s"
