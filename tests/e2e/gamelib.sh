# Helpers for the end-to-end checks that play the game as a person would:
# clicks on the letter keys and the menus, answers to the message boxes, and
# measurements of screenshots of the client area and of recordings of a
# private PulseAudio null sink. Source it after setting "set -euo pipefail";
# it sources xlib.sh and installs its own exit trap.

source "$(dirname "${BASH_SOURCE[0]}")/xlib.sh"

LETTERS=(A B C D E F G H I J K L M N O P Q R S T U V W X Y Z Ä Ö)
# The order in which a player who knows Finnish tries letters, and its reverse
# for a game that is meant to be lost.
FREQUENT_FIRST=(A I T E N S L K U O Ä M V R J H Y P D Ö G B F C W Z Q X)
RARE_FIRST=(X Q Z W C F B G Ö D P Y H J R V M Ä O U K L S N E T I A)

WIN_TITLE='^ Onneksi olkoon! $'
TIMEOUT_TITLE='^Aika loppui$'
RESULT_TITLES='^( Onneksi olkoon! |Sorry vaan !)$'

# Menu titles in the menu bar, client x of their middles.
MENU_ASETUKSET=39
MENU_OHJELMASTA=118

# Probe places in client pixels. The figure's pieces are probed where the
# result box, which opens over the middle of the window, does not cover them.
PIECE_AREAS=(396,124,41,30 414,210,5,30 362,223,8,8 465,223,8,8 389,293,7,7 437,293,7,7)
BOARD_AREA=10,22,350,90
LOSS_WORD_AREA=16,112,180,19
GAMES_AREA=25,257,63,23
WINS_AREA=105,257,63,23

# Everything a script writes goes below the private folder, the program's own
# settings included.
export HOME="$E2E_TMP/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME"
# No sound server unless a script starts its own: the game then runs silent.
export PULSE_SERVER="unix:$E2E_TMP/no-sound-server"

SHOT="$E2E_TMP/shot.miff"
REC_PID=""
STEP=""

game_cleanup() {
    local status=$?
    trap - EXIT
    if [[ -n $REC_PID ]]; then kill "$REC_PID" 2>/dev/null || true; wait "$REC_PID" 2>/dev/null || true; fi
    # The game before the servers it talks to.
    if [[ -n ${GAME_PID:-} ]]; then kill "$GAME_PID" 2>/dev/null || true; wait "$GAME_PID" 2>/dev/null || true; fi
    cleanup
    exit "$status"
}
trap game_cleanup EXIT
trap 'exit 1' INT TERM

# A failure names the step it happened in and, when E2E_ARTIFACTS names a
# folder, leaves a screenshot of the whole screen there.
fail() {
    echo "FAIL${STEP:+ ($STEP)}: $*" >&2
    if [[ -s $E2E_TMP/game.log ]]; then
        echo "the program's last output:" >&2
        tail -n 20 "$E2E_TMP/game.log" >&2
    fi
    if [[ -n ${E2E_ARTIFACTS:-} && -n ${DISPLAY:-} ]]; then
        mkdir -p "$E2E_ARTIFACTS"
        import -window root "$E2E_ARTIFACTS/$(basename "$0" .sh)-failure.png" 2>/dev/null || true
    fi
    exit 1
}

step() {
    STEP=$1
    echo "-- $1 ($(elapsed) s)"
}

E2E_START_MS=$(now_ms)
elapsed() {
    local ms=$(($(now_ms) - E2E_START_MS))
    printf '%d.%d' $((ms / 1000)) $((ms % 1000 / 100))
}

# --- the window --------------------------------------------------------------

# Client area's top-left corner on the screen (CX, CY) and the menu bar's
# height, found by the black rule across client row 384.
client_origin() {
    window_origin
    local shot="$E2E_TMP/origin.png" y
    screenshot "$shot"
    # Rows 384 to 464 below the window's top, each squeezed to its mean grey.
    y=$(gray_levels "$shot" -crop "700x81+$((WIN_X + 2))+$((WIN_Y + 384))" +repage -colorspace gray \
        -scale '1x81!' | awk '$1 < 51 { print NR - 1; exit }')
    [[ -n $y ]] || fail "no rule line found on client row 384"
    CX=$WIN_X
    CY=$((WIN_Y + y))
    MENU_H=$y
}

# Starts the program given as $1 and finds its client area.
open_game() {
    start_game "$1"
    client_origin
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }

# Waits up to $2 seconds (default 15) for the program to end; its exit status
# goes to GAME_STATUS.
wait_game_end() {
    local deadline=$(($(now_ms) + ${2:-15} * 1000 * E2E_SLOW))
    while game_running; do
        (($(now_ms) < deadline)) || fail "$1"
        sleep 0.1
    done
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
}

# Visible windows of the game whose title matches the regular expression $1.
find_window() {
    xdotool search --all --onlyvisible --pid "$GAME_PID" --name "$1" 2>/dev/null | head -1 || true
}

# Waits up to $2 seconds for a window titled $1 and prints its id.
wait_window() {
    local deadline=$(($(now_ms) + ${2:-15} * 1000 * E2E_SLOW)) id
    while :; do
        id=$(find_window "$1")
        [[ -n $id ]] && { echo "$id"; return 0; }
        (($(now_ms) < deadline)) || fail "no window titled '$1' appeared"
        game_running || fail "the program ended while waiting for '$1'"
        sleep 0.05
    done
}

window_shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

wait_window_gone() {
    local deadline=$(($(now_ms) + ${2:-15} * 1000 * E2E_SLOW))
    while window_shown "$1"; do
        (($(now_ms) < deadline)) || fail "window $1 did not close"
        sleep 0.05
    done
}

visible_windows() { xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | wc -l; }

# Waits until the main window is the only one shown (a menu, or the completion list of a file
# dialog, may go a moment after what closed it); fails, with $1 saying when, if more stay.
only_main_window() {
    local deadline=$(($(now_ms) + 10000 * E2E_SLOW)) count
    while count=$(visible_windows); ((count > 1)); do
        (($(now_ms) < deadline)) || fail "$count windows are shown $1"
        sleep 0.05
    done
}

# Gives window $1 the keyboard focus. (The --sync of xdotool can wait for a
# long time when the focus was on a window that is gone, so it is polled here.)
focus() {
    local deadline=$(($(now_ms) + 10000 * E2E_SLOW))
    while :; do
        xdotool windowfocus "$1" 2>/dev/null || true
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]] && return 0
        (($(now_ms) < deadline)) || fail "window $1 did not take the focus"
        sleep 0.05
    done
}

# Keys pressed while the main window has the keyboard focus.
game_keys() {
    focus "$GAME_WIN"
    xdotool key "$@"
}

# Answers a message box as a person would: focus it, press Return, and wait
# until it has gone.
answer_box() {
    focus "$1"
    xdotool key Return
    wait_window_gone "$1"
}

# The server takes the move before the click, so no --sync is needed (which
# waits for a motion that never comes when the pointer is already there).
click_client() {
    xdotool mousemove $((CX + $1)) $((CY + $2)) click 1
}

key_x() { echo $((12 + 24 * $1)); }

key_index() {
    local i
    for i in "${!LETTERS[@]}"; do
        [[ ${LETTERS[$i]} == "$1" ]] && { echo "$i"; return 0; }
    done
    fail "no key for $1"
}

click_key() { click_client $(($(key_x "$1") + 10)) 402; }

# Opens a menu of the menu bar with a click on its title (client x $1) and
# walks it with the arrow keys given after it, as a person does with the
# keyboard; each Right waits for its submenu to open.
menu() {
    local title_x=$1 key count deadline
    shift
    focus "$GAME_WIN"
    count=$(visible_windows)
    click_client "$title_x" $((-MENU_H / 2))
    for key in open "$@"; do
        if [[ $key != open ]]; then xdotool key "$key"; fi
        if [[ $key == open || $key == Right ]]; then
            deadline=$(($(now_ms) + 10000 * E2E_SLOW))
            while (($(visible_windows) <= count)); do
                (($(now_ms) < deadline)) || fail "the menu did not open"
                sleep 0.05
            done
            count=$(visible_windows)
        fi
    done
}

# Menu commands under "Asetukset", by the arrow keys that reach them.
pick_picture()       { menu $MENU_ASETUKSET Down Right Return; }
pick_colour()        { menu $MENU_ASETUKSET Down Right Down Return; }
time_limit_on()      { menu $MENU_ASETUKSET Down Down Right Return; }
time_limit_off()     { menu $MENU_ASETUKSET Down Down Right Down Return; }
show_word_on()       { menu $MENU_ASETUKSET Down Down Down Right Return; }
show_word_off()      { menu $MENU_ASETUKSET Down Down Down Right Down Return; }
music_choose()       { menu $MENU_ASETUKSET Down Down Down Down Right Return; }
music_off()          { menu $MENU_ASETUKSET Down Down Down Down Right Down Return; }
about_from_menu()    { menu $MENU_OHJELMASTA Down Return; }

# Types a path into an open-file dialog, whose file name field has the focus,
# and accepts it with Return.
answer_file_dialog() {
    local dialog
    dialog=$(wait_window '^Avaa$')
    focus "$dialog"
    xdotool type --delay 15 "$1"
    xdotool key Return
    wait_window_gone "$dialog"
}

# --- screenshots ---------------------------------------------------------------

# Takes a screenshot of the client area into $SHOT (or $1): its pixels are
# client pixels. Message boxes and menus over the window are in it.
snap() {
    import -window root -crop "705x434+$CX+$CY" +repage "${1:-$SHOT}"
}

# Measures areas of a screenshot in one pass and puts the results in M, one
# per argument. An argument is KIND:X,Y,W,H in client pixels, with KIND
#   dark  darkest grey level (0-255)    light  lightest grey level
#   sat   highest colour saturation (0-255: red text is 255, grey text 0)
#   sig   a signature that changes with any pixel    rgb  mean colour "R G B"
measure() {
    local file=$1 probe kind x y w h ops
    shift
    local args=()
    for probe in "$@"; do
        kind=${probe%%:*}
        IFS=, read -r x y w h <<<"${probe#*:}"
        case $kind in
            dark) ops=(-colorspace gray -format '%[fx:int(255*minima)]\n') ;;
            light) ops=(-colorspace gray -format '%[fx:int(255*maxima)]\n') ;;
            sat) ops=(-colorspace HSL -channel G -separate +channel -format '%[fx:int(255*maxima)]\n') ;;
            sig) ops=(-format '%#\n') ;;
            rgb) ops=(-format '%[fx:int(255*mean.r+0.5)] %[fx:int(255*mean.g+0.5)] %[fx:int(255*mean.b+0.5)]\n') ;;
            *) fail "unknown measure $kind" ;;
        esac
        args+=('(' -clone 0 -crop "${w}x${h}+$x+$y" +repage "${ops[@]}" -write info: -delete 0--1 ')')
    done
    mapfile -t M < <(convert "$file" "${args[@]}" null:)
    ((${#M[@]} == $#)) || fail "could not measure $file"
}

# The figure pieces shown in a screenshot, as a string of six 0/1 flags in the
# order in which wrong guesses show them ("110000": head and body).
pieces_of() {
    local probes=() a
    for a in "${PIECE_AREAS[@]}"; do probes+=("dark:$a"); done
    measure "$1" "${probes[@]}"
    PIECES=""
    for a in "${M[@]}"; do
        if ((a < 80)); then PIECES+=1; else PIECES+=0; fi
    done
}

# Expected flags for N pieces shown in order.
pieces_for() {
    local n=$1 s="" i
    for i in 0 1 2 3 4 5; do if ((i < n)); then s+=1; else s+=0; fi; done
    echo "$s"
}

# States of all 28 keys in a screenshot: KEY_STATE[i] is red, grey or hidden.
# The key row is cut into one tile per key: the top edge (dark while the key
# is shown) and the caption (saturated while red).
keys_of() {
    local edges captions i
    mapfile -t edges < <(convert "$1" -crop 672x1+14+392 +repage -crop 24x1 +repage -crop 17x1+0+0 +repage \
        -colorspace gray -format '%[fx:int(255*maxima)]\n' info:)
    mapfile -t captions < <(convert "$1" -crop 672x13+16+396 +repage -crop 24x13 +repage -crop 13x13+0+0 +repage \
        -colorspace HSL -channel G -separate +channel -format '%[fx:int(255*maxima)]\n' info:)
    ((${#edges[@]} == 28 && ${#captions[@]} == 28)) || fail "could not measure the keys in $1"
    KEY_STATE=()
    for i in $(seq 0 27); do
        if ((edges[i] > 100)); then KEY_STATE[i]=hidden
        elif ((captions[i] > 150)); then KEY_STATE[i]=red
        elif ((captions[i] < 60)); then KEY_STATE[i]=grey
        else KEY_STATE[i]="unclear(${captions[i]})"; fi
    done
}

keys_all() { # STATE: all 28 keys in that state in $SHOT
    local i
    keys_of "$SHOT"
    for i in $(seq 0 27); do
        [[ ${KEY_STATE[i]} == "$1" ]] || return 1
    done
}

# Polls screenshots until the command given returns true, for at most $1
# seconds; the command reads $SHOT.
until_shot() {
    local limit=$1 deadline
    shift
    deadline=$(($(now_ms) + limit * 1000 * E2E_SLOW))
    while :; do
        snap
        "$@" && return 0
        (($(now_ms) < deadline)) || return 1
        sleep 0.05
    done
}

# A barrier. Each background change ends in a new game, which turns the key
# clicked at the barrier before red again: once it is red, the change is on the
# screen and done. (A click sent as soon as a dialog has gone may come while the
# game is still finishing the command, and the new game then takes it back.)
# A click on the next key then is handled after it, and once that key is grey,
# the screen shows everything the game did before it.
BARRIER_KEY=0
key_caption() { measure "$SHOT" "sat:$(($(key_x "$1") + 4)),396,13,13"; }
key_grey() { key_caption "$1"; ((M[0] < 60)); }
key_red() { key_caption "$1"; ((M[0] > 150)); }
barrier() {
    local i=$BARRIER_KEY
    BARRIER_KEY=$((BARRIER_KEY + 1))
    if ((i > 0)); then
        until_shot 15 key_red $((i - 1)) || fail "no new game: ${LETTERS[$((i - 1))]} stayed grey"
    fi
    click_key "$i"
    until_shot 15 key_grey "$i" || fail "the click on ${LETTERS[$i]} was not handled"
}

# --- playing --------------------------------------------------------------------

# Clicks the key of letter $1 and waits until the game has handled the click:
# the key has turned grey, or a result box is open (its id in BOX, its kind in
# OUTCOME: win, loss). Checks that the guess was judged one way: either the
# board changed (a right letter) or exactly the next figure piece appeared.
# Keeps WRONG, the wrong guesses of the game, and BOARD, the board's signature.
guess() {
    local letter=$1 i deadline probes=() a
    i=$(key_index "$letter")
    probes=("sat:$(($(key_x "$i") + 4)),396,13,13" "sig:$BOARD_AREA")
    for a in "${PIECE_AREAS[@]}"; do probes+=("dark:$a"); done
    click_key "$i"
    deadline=$(($(now_ms) + 20000 * E2E_SLOW))
    OUTCOME=""
    while :; do
        BOX=$(find_window "$RESULT_TITLES")
        if [[ -n $BOX ]]; then
            if [[ $(xdotool getwindowname "$BOX") =~ $WIN_TITLE ]]; then OUTCOME=win; else OUTCOME=loss; fi
            return 0
        fi
        snap
        measure "$SHOT" "${probes[@]}"
        if ((M[0] < 60)); then
            # A repaint that reached the screen only in part is looked at again.
            judge_guess "$letter" && return 0
            sleep 0.1
            snap
            measure "$SHOT" "${probes[@]}"
            judge_guess "$letter" && return 0
            fail "$JUDGEMENT"
        fi
        (($(now_ms) < deadline)) || fail "the click on $letter was not handled"
        game_running || fail "the program ended after a click on $letter"
        sleep 0.05
    done
}

# Judges a handled guess from the measures of guess() in M.
judge_guess() {
    local board_now=${M[1]} a expected
    PIECES=""
    for a in "${M[@]:2:6}"; do
        if ((a < 80)); then PIECES+=1; else PIECES+=0; fi
    done
    if [[ $board_now != "$BOARD" ]]; then
        expected=$(pieces_for "$WRONG")
        JUDGEMENT="$1 was right, yet the figure went from $expected to $PIECES"
    else
        expected=$(pieces_for $((WRONG + 1)))
        JUDGEMENT="$1 was wrong guess $((WRONG + 1)), but the figure shows $PIECES, not $expected"
    fi
    [[ $PIECES == "$expected" ]] || return 1
    [[ $board_now != "$BOARD" ]] || WRONG=$((WRONG + 1))
    BOARD=$board_now
}

# Reads the state of a fresh game: no piece, every key red, the board.
expect_new_game() {
    local why=$1
    FRESH_BOARD=""
    until_shot 10 fresh_game || fail "$why: no fresh game (figure $PIECES, keys ${KEY_STATE[*]})"
    WRONG=0
}

# True when $SHOT shows a fresh game with the same board as the shot before,
# so that a board still being painted is not taken for the new one.
fresh_game() {
    local previous=${FRESH_BOARD:-}
    FRESH_BOARD=""
    pieces_of "$SHOT"
    [[ $PIECES == 000000 ]] || return 1
    keys_all red || return 1
    measure "$SHOT" "sig:$BOARD_AREA"
    FRESH_BOARD=${M[0]}
    [[ $FRESH_BOARD == "$previous" ]] || return 1
    BOARD=$FRESH_BOARD
}

# Plays letters in the order given until a result box opens; fails if none
# does. The box stays open.
play_until_box() {
    local letter
    PLAYED=()
    for letter in "$@"; do
        PLAYED+=("$letter")
        guess "$letter"
        [[ -n $BOX ]] && return 0
    done
    fail "all letters were used and no result box opened"
}

# True when the keys in $SHOT are grey for the letters played before the last
# one of PLAYED (the deciding click greys nothing) and red for all others.
keys_show_played() {
    local i letter expected
    keys_of "$SHOT"
    for i in $(seq 0 27); do
        expected=red
        for letter in "${PLAYED[@]:0:${#PLAYED[@]}-1}"; do
            [[ $letter == "${LETTERS[$i]}" ]] && expected=grey
        done
        [[ ${KEY_STATE[$i]} == "$expected" ]] || return 1
    done
}

# --- sound ----------------------------------------------------------------------

source "$(dirname "${BASH_SOURCE[0]}")/soundserver.sh"
