#!/usr/bin/env bash
# A game started while no sound server runs (a session whose sound comes up after its
# programs): it plays silent without waiting, and once a server is there its clicks are heard
# and music chosen then plays. A tune chosen while there was none stays silent once a server is
# there, as any file the sequencer could not open does. Nothing is printed.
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

step "a tune chosen with no server"
# The sequencer cannot open the piece without an output and says so; the player takes that as
# a file it cannot play: silence, also once a server is there.
music_choose
answer_file_dialog "$PIECE"
only_main_window "after a tune was chosen with no server"

step "the server comes up"
start_sound_server
start_recording "$E2E_TMP/after.raw"
# Longer than music that was on takes to come back.
record_seconds "$E2E_TMP/after.raw" 4
quiet_peak=$(peak_of "$E2E_TMP/after.raw")
echo "with the server up, before any click: peak $quiet_peak"
above 0.001 "$quiet_peak" || fail "the tune chosen with no server sounded once the server came up (peak $quiet_peak)"
# The first sound asked for a second and more after the server is there.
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
