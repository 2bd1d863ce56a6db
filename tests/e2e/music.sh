#!/usr/bin/env bash
# Background music chosen from the menu, heard through a private PulseAudio
# null sink: "Valitse" and a MIDI file typed into the file dialog start it
# within a few seconds, "Pois" silences it, the name of a missing file typed
# into the dialog brings up no window, and F2 while it plays ends the program
# and the sound.
#
#   music.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/gamelib.sh"
GAME=$1
need_sound_tools
start_x
start_pulse

PIECE="$(dirname "$GAME")/voice/ukkonooa.mid"
[[ -f $PIECE ]] || fail "no $PIECE"
# The synthesiser plays softly: its notes peak at about 0.01 to 0.08.
MUSIC_LEVEL=0.004

# Waits up to $2 seconds for sound in the recording $1; prints how long it took.
wait_sound() {
    local started deadline peak
    started=$(now_ms)
    deadline=$((started + $2 * 1000))
    while (($(now_ms) < deadline)); do
        if [[ -s $1 ]]; then
            peak=$(peak_of "$1")
            if above "$peak" "$MUSIC_LEVEL"; then
                echo "$(($(now_ms) - started))"
                return 0
            fi
        fi
        sleep 0.2
    done
    return 1
}

# Peak of a recording from $2 seconds on.
peak_from() {
    sox "${RAW[@]}" "$1" -n trim "$2" stat 2>&1 | sed -n 's/^Maximum amplitude: *//p'
}

step "start"
open_game "$GAME"

step "Valitse"
start_recording "$E2E_TMP/on.raw"
music_choose
answer_file_dialog "$PIECE"
took=$(wait_sound "$E2E_TMP/on.raw" 10) || fail "no music within 10 s of choosing $PIECE"
echo "music heard ${took} ms after the dialog closed"
sleep 3 # listen a while: the music must go on, not just start
stop_recording
music_loud=$(loud_seconds "$E2E_TMP/on.raw" "$MUSIC_LEVEL")
echo "music: $music_loud s of sound"
above "$music_loud" 2 || fail "the music sounded for only $music_loud s"

step "Pois"
music_off
only_main_window "after Pois"
start_recording "$E2E_TMP/off.raw"
sleep 4 # a stretch long enough to hear any note of the piece
stop_recording
# A note that was sounding may ring out for a moment.
off_peak=$(peak_from "$E2E_TMP/off.raw" 1)
echo "after Pois: peak $off_peak"
above 0.001 "$off_peak" || fail "music is still heard after Pois (peak $off_peak)"
game_running || fail "the program ended after Pois"

step "a missing name typed into the dialog"
music_choose
answer_file_dialog "$(dirname "$GAME")/voice/ei ole.mid"
only_main_window "after a missing name was typed"
game_running || fail "the program ended after a missing name was typed"

step "Valitse again and F2"
start_recording "$E2E_TMP/again.raw"
music_choose
answer_file_dialog "$PIECE"
wait_sound "$E2E_TMP/again.raw" 10 >/dev/null || fail "no music after choosing it again"
stop_recording
game_keys F2
wait_game_end "F2 did not end the program while music played"
((GAME_STATUS == 0)) || fail "the program ended with status $GAME_STATUS"
[[ -z $(game_streams) ]] || fail "a sound stream is left after the program ended"
start_recording "$E2E_TMP/after.raw"
sleep 1
stop_recording
after_peak=$(peak_of "$E2E_TMP/after.raw")
above 0.001 "$after_peak" || fail "sound is heard after the program ended (peak $after_peak)"

echo "music: all checks passed in $(elapsed) s"
