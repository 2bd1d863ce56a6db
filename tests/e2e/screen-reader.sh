#!/usr/bin/env bash
# A whole game heard through the Orca screen reader with its default
# settings: guesses by Tab and Space on the focused key and by mouse clicks,
# each one's result spoken without moving the focus, the window read line by
# line (flat review), the result box, and the next game with the scores.
# What Orca says is read from its debug log, whose "SPEECH OUTPUT:" lines are
# what it sends to speech-dispatcher. Brings up its own session bus,
# accessibility bus, X server and speech-dispatcher, and takes them down again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
GAME=$1

if [[ "${2:-}" != --inside ]]; then
  for tool in dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher orca speech-dispatcher pgrep; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  [[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ]] || { echo "skipped: no dummy speech module"; exit 77; }
  # Orca refuses to start beside another Orca of the same user, and ending
  # that one is not ours to do.
  if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "skipped: another Orca of this user is running"
    exit 77
  fi
  # A private session bus for this run only; it ends with the script.
  exec dbus-run-session -- "$0" "$GAME" --inside
fi

source "$here/xlib.sh"
trap cleanup EXIT
start_x
start_atspi_bus

# Orca's settings, speech-dispatcher's and libao's all go below the private folder.
export HOME="$E2E_TMP/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$E2E_TMP/speechd"
# speech-dispatcher's dummy voice still opens an audio output: libao's null one.
echo "default_driver=null" >"$HOME/.libao"
cat >"$E2E_TMP/speechd/speechd.conf" <<'EOF'
AudioOutputMethod "libao"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
EOF
socket="$E2E_TMP/speechd.sock"
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket --socket-path "$socket" \
  --config-dir "$E2E_TMP/speechd" --log-dir "$E2E_TMP/speechd" >"$E2E_TMP/speechd.out" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 300); do
  [[ -S $socket ]] && break
  sleep 0.1
done
[[ -S $socket ]] || { cat "$E2E_TMP/speechd.out" >&2; fail "speech-dispatcher did not start"; }
export SPEECHD_ADDRESS="unix_socket:$socket"

LOG="$E2E_TMP/orca.log"
/usr/bin/python3 "$here/orca-line-log.py" "$LOG" >"$E2E_TMP/orca.out" 2>&1 &
E2E_PIDS+=($!)

# Everything Orca has said so far, one utterance a line.
speech() {
  grep -a "SPEECH OUTPUT: '" "$LOG" 2>/dev/null | sed -n "s/^.*SPEECH OUTPUT: '\(.*\)' *\[\?{'established.*$/\1/p" || true
}
HEARD=0
# Forgets what was said so far: expect looks only at what is said after.
mark() {
  HEARD=$(speech | wc -l)
}
# Waits up to $2 seconds (default 30) for an utterance after the mark that
# matches the extended regular expression $1; puts it in SAID and moves the
# mark past it.
expect() {
  local pattern=$1 deadline=$((SECONDS + ${2:-30})) lines found
  while ((SECONDS < deadline)); do
    lines=$(speech | tail -n +$((HEARD + 1)))
    found=$(grep -n -m1 -E -- "$pattern" <<<"$lines" || true)
    if [[ -n $found ]]; then
      HEARD=$((HEARD + ${found%%:*}))
      SAID=${found#*:}
      return 0
    fi
    sleep 0.1
  done
  echo "Orca said after the mark:" >&2
  speech | tail -n +$((HEARD + 1)) >&2
  fail "Orca did not say /$pattern/"
}

expect '^Screen reader on' 60

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 SDL_AUDIODRIVER=dummy
start_game "$GAME"
mark
xdotool windowfocus --sync "$GAME_WIN"

LETTER='[A-ZÄÖ]'
# Orca 43 reads the game's messages as a notification object that appears and says its role
# first; Orca 48 hears them as announcements (Qt 6.8) and says the text alone.
NOTE='^(notification )?'
# The role of a push button: "push button" in Orca 43, "button" in Orca 48.
BUTTON='(push )?button'
# The new word, once the window is active.
expect "${NOTE}uusi sana, [0-9]+ kirjain(ta)?\. Pelit 0, Voitot 0"
started=${SAID#notification }
echo "heard: $started"
length=$(sed -E 's/^uusi sana, ([0-9]+) .*/\1/' <<<"$started")
(( length > 0 )) || fail "the new word has no letters: $started"

wrong=0
blanks=$length
guessed=""
over=""
# Checks what Orca said after guessing $1: the letter's result and the board
# or the count, as a notification, with no other object taking the focus.
# Sets over when a result box came instead.
hear_guess() {
  local letter=$1 said reading guess=$HEARD
  expect "${NOTE}(oikein, $letter: |väärin, )"
  said=${SAID#notification }
  echo "$letter: $said"
  if [[ $said == "väärin, "* ]]; then
    wrong=$((wrong + 1))
    [[ ${said%.} == "väärin, $wrong / 6" ]] || fail "after $letter, $wrong wrong, Orca said: $said"
  else
    reading=${said#oikein, $letter: }
    reading=${reading%.}
    # The board letter by letter: blanks, found letters, dashes and word breaks.
    [[ $reading =~ ^(_|$LETTER|-|/)( (_|$LETTER|-|/))*$ ]] || fail "the board was read as: $reading"
    [[ " $reading " == *" $letter "* ]] || fail "$letter is not on the board read: $reading"
    local now
    # Counted with tr: grep finds no blank once the word is whole and would end the script.
    now=$(tr -cd '_' <<<"$reading" | wc -c)
    (( now < blanks )) || fail "$letter filled no blank: $reading"
    blanks=$now
  fi
  guessed+=$letter
  # The last guess of a game opens its result box, which may be read before
  # or after the guess.
  if (( wrong == 6 || blanks == 0 )); then
    HEARD=$guess
    expect '^alert '
    over=$SAID
    echo "$over"
  fi
}

# By keyboard: Tab to the next key and Space on it, $1 times or until the
# game ends; the focus stays on the keys.
play_by_keyboard() {
  local letter pressed
  for _ in $(seq "$1"); do
    [[ -z $over ]] || return 0
    mark
    xdotool key Tab
    expect "^$LETTER $BUTTON\.$"
    letter=${SAID%% *}
    mark
    pressed=$HEARD
    xdotool key space
    hear_guess "$letter"
    [[ -z $over ]] || return 0
    # The key pressed is disabled and the focus goes on to the next key.
    HEARD=$pressed
    expect "^$LETTER $BUTTON\.$"
    [[ ${SAID%% *} != "$letter" ]] || fail "the focus stayed on $letter"
  done
}
play_by_keyboard 3

# The window line by line: the menu bar on top, then the word, the figure's
# count and the scores, down to the keys; no drawings or empty labels (nor the
# blank label of the word after a loss, by what it is for).
read_window() {
  local line lines=()
  mark
  for _ in $(seq 30); do
    xdotool key KP_Home
    expect '.'
    line=$SAID
    [[ $line == "Asetukset Ohjelmasta" ]] && break
  done
  [[ $line == "Asetukset Ohjelmasta" ]] || fail "flat review did not reach the menu bar"
  for _ in $(seq 30); do
    mark
    xdotool key KP_Page_Up
    expect '.'
    line=$SAID
    lines+=("$line")
    [[ $line == "A B C"* ]] && break
  done
  printf 'flat review: %s\n' "${lines[@]}"
  WINDOW_LINES=("${lines[@]}")
}
[[ -n $over ]] || {
  read_window
  joined=$(printf '%s\n' "${WINDOW_LINES[@]}")
  grep -qE "^(_|$LETTER|-|/)( (_|$LETTER|-|/))*$" <<<"$joined" || fail "flat review read no word board"
  grep -qxF "$wrong / 6" <<<"$joined" || fail "flat review did not read the count $wrong / 6"
  # The captions on one line and the scores below them on the next.
  grep -A1 -xF "Pelit Voitot" <<<"$joined" | grep -qxF "0 0" || fail "flat review did not read both scores"
  if grep -qE 'Pylväs|Orsi|Tukipuu|Köysi|Viiva|Maa|Pää|Kasvot|white space|Oikea sana' <<<"$joined"; then
    fail "flat review read drawings or empty labels"
  fi
}

# By mouse: two of the most frequent letters not guessed yet. The game ends
# by keyboard: Orca takes the focus to a box that opens under a mouse click
# without reading it.
client_origin
FREQUENT_FIRST=(A I T E N S L K U O Ä M V R J H Y P D Ö G B F C W Z Q X)
LETTERS=ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖ
clicks=0
for letter in "${FREQUENT_FIRST[@]}"; do
  [[ -z $over && $clicks -lt 2 ]] || break
  [[ $guessed == *"$letter"* ]] && continue
  index=$(python3 -c 'import sys; print(sys.argv[1].index(sys.argv[2]))' "$LETTERS" "$letter")
  mark
  click_key "$index"
  hear_guess "$letter"
  clicks=$((clicks + 1))
done
play_by_keyboard 28
[[ -n $over ]] || fail "no result box after every letter"
if [[ $over == *"Sorry vaan"* ]]; then
  (( wrong == 6 )) || fail "the loss came after $wrong wrong guesses"
  wins=0
elif [[ $over == *"Onneksi olkoon"* ]]; then
  wins=1
else
  fail "the result box was read as: $over"
fi

# The box closes with Return; the next game and the scores are told.
box=""
for _ in $(seq 300); do
  box=$(xdotool search --all --onlyvisible --pid "$GAME_PID" --name '^( Onneksi olkoon! |Sorry vaan !)$' 2>/dev/null | head -1) || true
  [[ -n $box ]] && break
  sleep 0.1
done
[[ -n $box ]] || fail "no result box window"
mark
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 300); do
  xdotool getwindowname "$box" >/dev/null 2>&1 && xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done
# There is no window manager to give the focus back to the game window.
xdotool windowfocus --sync "$GAME_WIN"
expect "${NOTE}uusi sana, [0-9]+ kirjain(ta)?\. Pelit 1, Voitot $wins(\.|$)"
echo "heard: $SAID"

xdotool key F2
wait_game_gone 10
echo "screen reader: all checks passed"
