#!/usr/bin/env bash
# The sound server goes away while music plays and a new one comes up on the same socket, as
# after an update, a crash or "systemctl --user restart pipewire": while there is none the
# game goes on without waiting, and once the new one is there the music comes back by itself
# within 3 s and the next click is heard over it; a tune chosen afterwards plays. A piece of a
# second cut off by the server's going keeps looping once the server is back, through its end
# notice, until "Pois" silences it. The game's CPU with music is about what it was before.
# Nothing is printed.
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
SHORT="$E2E_TMP/pieces/lyhyt.mid"
mkdir -p "$(dirname "$SHORT")"
one_second_piece >"$SHORT"
# Music that was on comes back this long after its server at most.
BACK_BOUND_MS=3000

# Milliseconds of the game's CPU over the next $1 seconds of the recording $2.
cpu_over_recorded() {
    local before
    before=$(cpu_ms)
    record_seconds "$2" "$1"
    echo $(($(cpu_ms) - before))
}

# Starts a new server, records into $1 and waits for the music there; BACK_MS is how many
# milliseconds after the server answered it was heard.
server_back_with_music() {
    start_sound_server
    start_recording "$1"
    wait_peak "$1" "$MUSIC_LEVEL" 15 >/dev/null || fail "the music did not come back within 15 s"
    BACK_MS=$(($(now_ms) - SOUND_SERVER_UP_MS))
    ((BACK_MS <= BACK_BOUND_MS)) || fail "the music came back $BACK_MS ms after the server, not within $BACK_BOUND_MS"
}

step "start, music and a click"
open_game "$GAME"
start_recording "$E2E_TMP/before.raw"
music_choose
answer_file_dialog "$PIECE"
wait_peak "$E2E_TMP/before.raw" "$MUSIC_LEVEL" 10 >/dev/null || fail "no music within 10 s of choosing it"
click_heard A "$E2E_TMP/before.raw" >/dev/null || fail "the first click was not heard"
cpu_before=$(cpu_over_recorded 5 "$E2E_TMP/before.raw")
stop_recording

step "the server goes"
stop_sound_server
answer_ms=$(click_answered E)
echo "a click with no server was answered in $answer_ms ms"
# Longer than a click sound plays: the click waited for something.
((answer_ms < 1500)) || fail "a click with no server took $answer_ms ms"
game_running || fail "the program ended when the server went"
cpu_before_ms=$(cpu_ms)
waited_ms=$(now_ms)
until (($(now_ms) - waited_ms >= 5000)); do sleep 0.2; done
cpu_none=$(($(cpu_ms) - cpu_before_ms))

step "a new server on the same socket"
server_back_with_music "$E2E_TMP/after.raw"
echo "music heard again $BACK_MS ms after the server answered"
# The first sound asked for a second after the server is back.
while (($(now_ms) - SOUND_SERVER_UP_MS < 1000)); do sleep 0.05; done
click_heard I "$E2E_TMP/after.raw" >/dev/null || fail "the click after the server came back was not heard"
cpu_after=$(cpu_over_recorded 5 "$E2E_TMP/after.raw")
stop_recording
music_loud=$(loud_seconds "$E2E_TMP/after.raw" "$MUSIC_LEVEL")
above "$music_loud" 3 || fail "the music sounded for only $music_loud s after the server came back"
echo "the game's CPU with music over 5 s: $cpu_before ms before, $cpu_none ms with no server, $cpu_after ms after"
# The output opened again plays as the first did: not twice the work, nor work while none is.
((cpu_after <= 2 * cpu_before + 50)) || fail "with music after the restart the game used $cpu_after ms of CPU in 5 s, before it $cpu_before"
((cpu_none <= cpu_before + 50)) || fail "with music waiting for a server the game used $cpu_none ms of CPU in 5 s"

step "a tune chosen afterwards"
music_off
only_main_window "after Pois"
start_recording "$E2E_TMP/again.raw"
music_choose
answer_file_dialog "$PIECE"
wait_peak "$E2E_TMP/again.raw" "$MUSIC_LEVEL" 10 >/dev/null || fail "no music chosen after the restart"
stop_recording

step "a second-long piece cut off by the server's going"
music_choose
answer_file_dialog "$SHORT"
start_recording "$E2E_TMP/short.raw"
wait_peak "$E2E_TMP/short.raw" "$MUSIC_LEVEL" 10 >/dev/null || fail "no sound from the second-long piece"
# Past its first end: its notice has started it again.
record_seconds "$E2E_TMP/short.raw" 1.5
stop_recording
short_loud=$(loud_seconds "$E2E_TMP/short.raw" "$MUSIC_LEVEL")
above "$short_loud" 1.1 || fail "the second-long piece did not loop before the restart: $short_loud s of sound"
stop_sound_server
step "the server back under the second-long piece"
server_back_with_music "$E2E_TMP/short-after.raw"
echo "the second-long piece heard again $BACK_MS ms after the server answered"
# Four times the piece's length: what was left of it, then its loop through the end notice.
record_seconds "$E2E_TMP/short-after.raw" 4
stop_recording
short_loud=$(loud_seconds "$E2E_TMP/short-after.raw" "$MUSIC_LEVEL")
echo "the second-long piece after the restart: $short_loud s of sound in about 4 s"
above "$short_loud" 2.5 || fail "the second-long piece did not loop after the restart: $short_loud s of sound"
last=$(last_loud_seconds "$E2E_TMP/short-after.raw")
echo "its last sound $last s into the recording of $(recorded_seconds "$E2E_TMP/short-after.raw") s"
above "$last" 3 || fail "the second-long piece fell silent $last s into the recording after the restart"

step "Pois after the restart"
music_off
only_main_window "after Pois"
start_recording "$E2E_TMP/short-off.raw"
record_seconds "$E2E_TMP/short-off.raw" 2.5
stop_recording
# A note that was sounding may ring out for a moment.
off_peak=$(peak_from "$E2E_TMP/short-off.raw" 1)
echo "after Pois: peak $off_peak"
above 0.001 "$off_peak" || fail "the second-long piece is still heard after Pois (peak $off_peak)"

step "F2"
game_keys F2
wait_game_end "F2 did not end the program"
((GAME_STATUS == 0)) || fail "the program ended with status $GAME_STATUS"
no_output
echo "sound server restart ($E2E_SOUND_SERVER): all checks passed in $(elapsed) s"
