#!/usr/bin/env bash
# No sound server and no sound card: the real program plays as usual, silent, and prints
# nothing on stdout or stderr: the first guess (its sound opens the output), music chosen
# from the menu, another guess, then F2. With no server SDL falls back to ALSA, whose
# library would print its own errors ("Unknown PCM default").
#
#   no-sound-device.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/gamelib.sh"
GAME=$1
# gamelib points PULSE_SERVER at nothing; the ALSA card named is one no machine has.
# Under PipeWire (E2E_SOUND_SERVER=pipewire) its servers run as on a desktop, but without any
# sink: a machine without a sound card.
unset SDL_AUDIODRIVER PIPEWIRE_REMOTE ALSA_CONFIG_PATH
export ALSA_CARD=ZorvantiNoSuchCard
if [[ ${E2E_SOUND_SERVER:-} == pipewire ]]; then
    need_sound_tools
    start_sound_server no-sink
fi
start_x

PIECE="$(dirname "$GAME")/voice/tuikitahtonen.mid"
[[ -f $PIECE ]] || fail "no $PIECE"

# True when the key $1 shows as used in $SHOT.
key_used() {
    keys_of "$SHOT"
    [[ ${KEY_STATE[$1]} == grey ]]
}

step "start"
open_game "$GAME"

step "the first guess"
started=$(now_ms)
click_key 0
until_shot 10 key_used 0 || fail "the key A did not turn grey (keys ${KEY_STATE[*]})"
echo "the first guess was answered in $(($(now_ms) - started)) ms"

step "music chosen"
music_choose
answer_file_dialog "$PIECE"
only_main_window "after the music was chosen"

step "another guess"
click_key 4
until_shot 10 key_used 4 || fail "the key E did not turn grey (keys ${KEY_STATE[*]})"

step "F2"
game_keys F2
wait_game_end "F2 did not end the program"
((GAME_STATUS == 0)) || fail "the program ended with status $GAME_STATUS"
if [[ -s $E2E_TMP/game.log ]]; then
    cat "$E2E_TMP/game.log" >&2
    fail "the program printed $(wc -l <"$E2E_TMP/game.log") lines"
fi

echo "no sound device: all checks passed in $(elapsed) s"
