#!/usr/bin/env bash
# The sound server goes away while music plays and a new one comes up on the same socket, as
# after an update, a crash or "systemctl --user restart pipewire": while there is none the
# game goes on without waiting, and once the new one is there the music comes back by itself
# and the next click is heard over it; a tune chosen afterwards plays. Nothing is printed.
#
#   E2E_SOUND_SERVER=pulseaudio|pipewire sound-server-restart.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/gamelib.sh"
source "$(dirname "$0")/soundlib.sh"
GAME=$1
need_sound_tools
start_x
start_sound_server

PIECE="$(dirname "$GAME")/voice/ukkonooa.mid"
[[ -f $PIECE ]] || fail "no $PIECE"

step "start, music and a click"
open_game "$GAME"
start_recording "$E2E_TMP/before.raw"
music_choose
answer_file_dialog "$PIECE"
wait_peak "$E2E_TMP/before.raw" "$MUSIC_LEVEL" 10 >/dev/null || fail "no music within 10 s of choosing it"
click_heard A "$E2E_TMP/before.raw" >/dev/null || fail "the first click was not heard"
stop_recording

step "the server goes"
stop_sound_server
answer_ms=$(click_answered E)
echo "a click with no server was answered in $answer_ms ms"
# Longer than a click sound plays: the click waited for something.
((answer_ms < 1500)) || fail "a click with no server took $answer_ms ms"
game_running || fail "the program ended when the server went"

step "a new server on the same socket"
start_sound_server
back=$(now_ms)
start_recording "$E2E_TMP/after.raw"
took=$(wait_peak "$E2E_TMP/after.raw" "$MUSIC_LEVEL" 15) || fail "the music did not come back within 15 s"
echo "music heard again $(($(now_ms) - back)) ms after the server was back"
# The first sound asked for a second after the server is back.
while (($(now_ms) - back < 1000)); do sleep 0.05; done
click_heard I "$E2E_TMP/after.raw" >/dev/null || fail "the click after the server came back was not heard"
stop_recording
music_loud=$(loud_seconds "$E2E_TMP/after.raw" "$MUSIC_LEVEL")
above "$music_loud" 0.5 || fail "the music sounded for only $music_loud s after the server came back"

step "a tune chosen afterwards"
music_off
only_main_window "after Pois"
start_recording "$E2E_TMP/again.raw"
music_choose
answer_file_dialog "$PIECE"
wait_peak "$E2E_TMP/again.raw" "$MUSIC_LEVEL" 10 >/dev/null || fail "no music chosen after the restart"
stop_recording

step "F2"
game_keys F2
wait_game_end "F2 did not end the program"
((GAME_STATUS == 0)) || fail "the program ended with status $GAME_STATUS"
no_output
echo "sound server restart ($E2E_SOUND_SERVER): all checks passed in $(elapsed) s"
