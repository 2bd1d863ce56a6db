#!/usr/bin/env bash
# A game started while no sound server runs (a session whose sound comes up after its
# programs): it plays silent without waiting, and once a server is there its clicks are heard
# and music chosen then plays. Nothing is printed.
#
#   E2E_SOUND_SERVER=pulseaudio|pipewire late-sound-server.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/gamelib.sh"
source "$(dirname "$0")/soundlib.sh"
GAME=$1
need_sound_tools
start_x

PIECE="$(dirname "$GAME")/voice/ukkonooa.mid"
[[ -f $PIECE ]] || fail "no $PIECE"

step "start with no server"
# gamelib points PULSE_SERVER at nothing; the server started later takes the same name.
if [[ $E2E_SOUND_SERVER == pulseaudio ]]; then
    export PULSE_SERVER="unix:$E2E_TMP/pulse/pulse-native"
else
    export PULSE_SERVER="unix:$E2E_TMP/pipewire/runtime/pulse/native" PIPEWIRE_RUNTIME_DIR="$E2E_TMP/pipewire/runtime"
fi
export ALSA_CARD=ZorvantiNoSuchCard
open_game "$GAME"
for letter in A E; do
    answer_ms=$(click_answered "$letter")
    echo "a click with no server was answered in $answer_ms ms"
    ((answer_ms < 1500)) || fail "a click with no server took $answer_ms ms"
done

step "the server comes up"
start_sound_server
back=$(now_ms)
start_recording "$E2E_TMP/after.raw"
# The first sound asked for a second after the server is there.
while (($(now_ms) - back < 1000)); do sleep 0.05; done
click_heard I "$E2E_TMP/after.raw" >/dev/null || fail "the first click after the server came up was not heard"
stop_recording

step "music"
start_recording "$E2E_TMP/music.raw"
music_choose
answer_file_dialog "$PIECE"
wait_peak "$E2E_TMP/music.raw" "$MUSIC_LEVEL" 10 >/dev/null || fail "no music chosen once the server was up"
stop_recording

step "F2"
game_keys F2
wait_game_end "F2 did not end the program"
((GAME_STATUS == 0)) || fail "the program ended with status $GAME_STATUS"
no_output
echo "late sound server ($E2E_SOUND_SERVER): all checks passed in $(elapsed) s"
