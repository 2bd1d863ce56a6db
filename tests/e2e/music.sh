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

# A piece of one organ note held for a second (500 ticks a beat at 500000 microseconds a beat:
# a tick is a millisecond), to the standard output.
one_second_piece() {
    printf 'MThd\0\0\0\6\0\0\0\1\1\364MTrk\0\0\0\37'
    printf '\0\377\121\3\7\241\40'   # tempo
    printf '\0\300\23'                # organ
    printf '\0\260\133\0\0\260\135\0'  # no reverb, no chorus
    printf '\0\220\74\144'             # note on
    printf '\207\150\200\74\0'         # a thousand ticks on, note off
    printf '\0\377\57\0'              # end of track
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

step "the shipped tune as a RIFF MIDI file"
RIFF_DIR="$E2E_TMP/riff"
mkdir -p "$RIFF_DIR"
riff_midi "$PIECE" "$RIFF_DIR/ukkonooa.mid"
[[ $(head -c 4 "$RIFF_DIR/ukkonooa.mid") == RIFF ]] || fail "the RIFF MIDI file was not written"
start_recording "$E2E_TMP/riff.raw"
music_choose
answer_file_dialog "$RIFF_DIR/ukkonooa.mid"
took=$(wait_sound "$E2E_TMP/riff.raw" 10) || fail "no music within 10 s of choosing the RIFF MIDI file"
echo "RIFF MIDI file heard ${took} ms after the dialog closed"
sleep 3
stop_recording
riff_loud=$(loud_seconds "$E2E_TMP/riff.raw" "$MUSIC_LEVEL")
echo "RIFF MIDI file: $riff_loud s of sound"
above "$riff_loud" 2 || fail "the RIFF MIDI file sounded for only $riff_loud s"
music_off
only_main_window "after Pois with the RIFF MIDI file"
start_recording "$E2E_TMP/riff-off.raw"
sleep 2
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
    wait_sound "$E2E_TMP/$form.raw" 10 >/dev/null || fail "no sound from $form.mid"
    sleep 4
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
sleep 2
stop_recording
text_peak=$(peak_of "$E2E_TMP/riff-text.raw")
above 0.001 "$text_peak" || fail "a RIFF MIDI file of text sounded (peak $text_peak)"
game_running || fail "the program ended after a RIFF MIDI file of text"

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

if [[ -s $E2E_TMP/game.log ]]; then
    cat "$E2E_TMP/game.log" >&2
    fail "the program printed $(wc -l <"$E2E_TMP/game.log") lines"
fi

echo "music: all checks passed in $(elapsed) s"
