#!/usr/bin/env bash
# Background music chosen from the menu, heard through a private PulseAudio
# null sink: "Valitse" and a MIDI file typed into the file dialog start it
# within a few seconds, "Pois" silences it, the name of a missing file typed
# into the dialog brings up no window, and F2 while it plays ends the program
# and the sound. The shipped tune wrapped as a RIFF MIDI file plays as the
# plain file does; a short piece loops, plain and wrapped alike; a RIFF MIDI
# file of text stays silent; the program prints nothing.
#
#   music.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/gamelib.sh"
source "$(dirname "$0")/soundlib.sh"
GAME=$1
need_sound_tools
start_x
start_pulse

PIECE="$(dirname "$GAME")/voice/ukkonooa.mid"
[[ -f $PIECE ]] || fail "no $PIECE"

# Four bytes of $1, least significant first.
le32() {
    printf "$(printf '\\%03o' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}

# The file $1 as the "data" chunk of a RIFF MIDI file $2, after a LIST/INFO chunk whose name has
# an odd length, so is padded.
riff_midi() {
    local size pad
    size=$(stat -c %s "$1")
    pad=$((size % 2))
    {
        printf RIFF
        le32 $((4 + 8 + 18 + 8 + size + pad))
        printf RMID
        printf LIST
        le32 18
        printf INFOINAM
        le32 5
        printf 'Ukko\0\0'
        printf data
        le32 "$size"
        cat "$1"
        ((pad == 0)) || printf '\0'
    } >"$2"
}

step "start"
open_game "$GAME"

step "Valitse"
start_recording "$E2E_TMP/on.raw"
music_choose
answer_file_dialog "$PIECE"
took=$(wait_peak "$E2E_TMP/on.raw" "$MUSIC_LEVEL" 10) || fail "no music within 10 s of choosing $PIECE"
echo "music heard ${took} ms after the dialog closed"
record_seconds "$REC_FILE" 3 # listen a while: the music must go on, not just start
stop_recording
music_loud=$(loud_seconds "$E2E_TMP/on.raw" "$MUSIC_LEVEL")
echo "music: $music_loud s of sound"
above "$music_loud" 2 || fail "the music sounded for only $music_loud s"

step "Pois"
music_off
only_main_window "after Pois"
start_recording "$E2E_TMP/off.raw"
record_seconds "$REC_FILE" 4 # a stretch long enough to hear any note of the piece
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

step "the shipped tune as a RIFF MIDI file"
RIFF_DIR="$E2E_TMP/riff"
mkdir -p "$RIFF_DIR"
riff_midi "$PIECE" "$RIFF_DIR/ukkonooa.mid"
[[ $(head -c 4 "$RIFF_DIR/ukkonooa.mid") == RIFF ]] || fail "the RIFF MIDI file was not written"
start_recording "$E2E_TMP/riff.raw"
music_choose
answer_file_dialog "$RIFF_DIR/ukkonooa.mid"
took=$(wait_peak "$E2E_TMP/riff.raw" "$MUSIC_LEVEL" 10) || fail "no music within 10 s of choosing the RIFF MIDI file"
echo "RIFF MIDI file heard ${took} ms after the dialog closed"
record_seconds "$REC_FILE" 3
stop_recording
riff_loud=$(loud_seconds "$E2E_TMP/riff.raw" "$MUSIC_LEVEL")
echo "RIFF MIDI file: $riff_loud s of sound"
above "$riff_loud" 2 || fail "the RIFF MIDI file sounded for only $riff_loud s"
music_off
only_main_window "after Pois with the RIFF MIDI file"
start_recording "$E2E_TMP/riff-off.raw"
record_seconds "$REC_FILE" 2
stop_recording
off_peak=$(peak_from "$E2E_TMP/riff-off.raw" 1)
above 0.001 "$off_peak" || fail "the RIFF MIDI file is still heard after Pois (peak $off_peak)"

# A second-long piece played for four: the end notice has started it again, plain and wrapped.
step "a short piece loops, plain and as a RIFF MIDI file"
one_second_piece >"$RIFF_DIR/lyhyt.mid"
riff_midi "$RIFF_DIR/lyhyt.mid" "$RIFF_DIR/lyhyt-riff.mid"
for form in lyhyt lyhyt-riff; do
    start_recording "$E2E_TMP/$form.raw"
    music_choose
    answer_file_dialog "$RIFF_DIR/$form.mid"
    wait_peak "$E2E_TMP/$form.raw" "$MUSIC_LEVEL" 10 >/dev/null || fail "no sound from $form.mid"
    record_seconds "$REC_FILE" 4
    stop_recording
    music_off
    only_main_window "after Pois with $form.mid"
    loud=$(loud_seconds "$E2E_TMP/$form.raw" "$MUSIC_LEVEL")
    echo "$form.mid, a second long: $loud s of sound in about 4 s"
    above "$loud" 2.5 || fail "$form.mid did not loop: $loud s of sound"
done

step "a RIFF MIDI file of text"
printf 'la la la\n' >"$RIFF_DIR/teksti.txt"
riff_midi "$RIFF_DIR/teksti.txt" "$RIFF_DIR/teksti.mid"
start_recording "$E2E_TMP/riff-text.raw"
music_choose
answer_file_dialog "$RIFF_DIR/teksti.mid"
only_main_window "after a RIFF MIDI file of text"
record_seconds "$REC_FILE" 2
stop_recording
text_peak=$(peak_of "$E2E_TMP/riff-text.raw")
above 0.001 "$text_peak" || fail "a RIFF MIDI file of text sounded (peak $text_peak)"
game_running || fail "the program ended after a RIFF MIDI file of text"

step "Valitse again and F2"
start_recording "$E2E_TMP/again.raw"
music_choose
answer_file_dialog "$PIECE"
wait_peak "$E2E_TMP/again.raw" "$MUSIC_LEVEL" 10 >/dev/null || fail "no music after choosing it again"
stop_recording
game_keys F2
wait_game_end "F2 did not end the program while music played"
((GAME_STATUS == 0)) || fail "the program ended with status $GAME_STATUS"
[[ -z $(game_streams) ]] || fail "a sound stream is left after the program ended"
start_recording "$E2E_TMP/after.raw"
record_seconds "$REC_FILE" 1
stop_recording
after_peak=$(peak_of "$E2E_TMP/after.raw")
above 0.001 "$after_peak" || fail "sound is heard after the program ended (peak $after_peak)"

no_output

echo "music: all checks passed in $(elapsed) s"
