# Shared pieces of the end-to-end checks: a private X server, the game on it,
# screenshots and pixels. Source it; call start_x first and cleanup at exit.

E2E_TMP=$(mktemp -d)
E2E_PIDS=()

# True while process $1 runs (an ended child waiting to be reaped does not count).
running() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || return 1
  [[ -n $state && $state != Z ]]
}

# Ends what the check started. A process still there 10 s after TERM is killed, so that a
# check that failed half-way (a screen reader shutting down, a program behind a box) ends
# instead of hanging until its time-out.
cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${E2E_PIDS[@]}"; do
    for _ in $(seq 100); do running "$pid" || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$E2E_TMP"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
}

# ImageMagick 7 names its tool magick and keeps convert only as an old alias
# that warns; ImageMagick 6 has convert alone.
if command -v magick >/dev/null; then
  convert() { magick "$@"; }
fi

# Prints the grey level (0-255) of every pixel of image $1 after the operators
# that follow it, one a line, row by row. Plain PGM reads the same from every
# ImageMagick version, where txt: writes a grey pixel as (255,255,255) in 6
# and as (255) in 7.
gray_levels() {
  local file=$1
  shift
  convert "$file" "$@" -colorspace gray -depth 8 -compress none pgm:- |
    awk '{ sub(/#.*/, "") } { for (i = 1; i <= NF; i++) if (++n > 4) print $i }'
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Under qemu-user emulation (the programs of another architecture on this processor) every
# program runs several times slower, these checks' own tools too: the time the checks wait for
# a state before they give up is multiplied by E2E_SLOW there (1 elsewhere). Bounds that the
# game's behaviour must keep (how long a sound or a countdown lasts) are not widened. The
# emulator shows as the executable of this shell to any other process (readlink here), which it
# does not disguise as it does for a process looking at itself.
export E2E_SLOW=1
if [[ $(readlink "/proc/$$/exe" 2>/dev/null) == */qemu-* ]]; then
  E2E_SLOW=${E2E_EMULATED_SLOW:-4}
  echo "note: run under qemu-user emulation ($(readlink "/proc/$$/exe")): waits widened ${E2E_SLOW} times" >&2
fi

# Starts Xvfb on a free display and exports DISPLAY; $1 is the screen size
# (default 1024x768). Its process id is left in XVFB_PID.
start_x() {
  need Xvfb xdotool import xwininfo
  local size=${1:-1024x768} deadline
  # The server picks a free display itself and writes its number when ready,
  # so checks running side by side never share one. Without -noreset it resets
  # whenever its last client leaves (xdpyinfo below, the accessibility bus
  # launcher), and a program connecting during that reset is turned away.
  rm -f "$E2E_TMP/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
  XVFB_PID=$!
  E2E_PIDS+=("$XVFB_PID")
  deadline=$(($(now_ms) + 15000 * E2E_SLOW))
  until [[ -s $E2E_TMP/display ]] && xdpyinfo -display ":$(<"$E2E_TMP/display")" >/dev/null 2>&1; do
    (($(now_ms) < deadline)) || { cat "$E2E_TMP/xvfb.log" >&2; fail "no X server could be started"; }
    sleep 0.1
  done
  export DISPLAY=":$(<"$E2E_TMP/display")"
}

# Starts the accessibility bus of the session bus this script runs in; it
# starts the registry daemon itself when a program first asks for it, and
# both go when the launcher goes.
start_atspi_bus() {
  need dbus-send /usr/libexec/at-spi-bus-launcher
  export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
  E2E_PIDS+=($!)
  # Wait for the launcher to own its name; asking the bus itself first would
  # have the session bus start a second launcher.
  for _ in $(seq 50); do
    if dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
         org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true; then
      return 0
    fi
    sleep 0.1
  done
  fail "the accessibility bus did not start"
}

# Starts the program given as $1 and waits for its window; sets GAME_PID and GAME_WIN.
start_game() {
  export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  local attempt
  for attempt in 1 2; do
    "$1" >"$E2E_TMP/game.log" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=($GAME_PID)
    GAME_WIN=""
    # Generous: on a loaded machine a cold accessibility registry, started on the
    # program's first call, has held the window back for more than ten seconds.
    for _ in $(seq $((300 * E2E_SLOW))); do
      GAME_WIN=$(xdotool search --all --pid "$GAME_PID" --onlyvisible --name '^Zorvanti' 2>/dev/null | head -1) || true
      [[ -n "$GAME_WIN" ]] && break
      kill -0 "$GAME_PID" 2>/dev/null || break
      sleep 0.1
    done
    [[ -n "$GAME_WIN" ]] && break
    # The test's own X server turning the program away is not the program's
    # fault; say so and start it once more. Anything else fails at once.
    if ((attempt == 1)) && grep -q 'could not connect to display' "$E2E_TMP/game.log"; then
      echo "note: the X server on $DISPLAY turned the program away; starting it again" >&2
      cat "$E2E_TMP/game.log" >&2
      continue
    fi
    break
  done
  [[ -n "$GAME_WIN" ]] || { cat "$E2E_TMP/game.log" >&2; fail "the game window did not appear"; }
  wait_painted
}

# Waits until the game's window shows what the program drew: a window just mapped is one
# flat colour until its first paint reaches the screen, which a busy machine can delay.
wait_painted() {
  local shot="$E2E_TMP/painted.png" colours=0
  for _ in $(seq 300); do
    if import -window "$GAME_WIN" "$shot" 2>/dev/null; then
      colours=$(convert "$shot" -format '%k' info: 2>/dev/null || echo 0)
      ((colours > 2)) && return 0
    fi
    sleep 0.1
  done
  fail "the game window was never drawn ($colours colours)"
}

# Waits up to $1 seconds (default 5) for the program to end, as F2 makes it.
wait_game_gone() {
  for _ in $(seq $((${1:-5} * 10))); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  ! kill -0 "$GAME_PID" 2>/dev/null || fail "F2 did not end the program"
}

# Saves a screenshot of the whole screen to $1.
screenshot() {
  import -window root "$1"
}

# Prints "r g b" of pixel ($2, $3) of image $1.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]\n" info:
}

# Window's top-left corner on the screen: sets WIN_X, WIN_Y.
window_origin() {
  eval "$(xwininfo -id "$GAME_WIN" | awk '/Absolute upper-left X/{print "WIN_X="$4} /Absolute upper-left Y/{print "WIN_Y="$4}')"
}

# The client area's top-left corner on the screen, below the menu bar: sets CLIENT_X, CLIENT_Y.
# Found by the rule on client row 384, a black line across the whole width.
client_origin() {
  window_origin
  local shot="$E2E_TMP/client-origin.png" y dark
  screenshot "$shot"
  for y in $(seq 0 80); do
    dark=$(convert "$shot" -crop "700x1+$((WIN_X + 2))+$((WIN_Y + y + 384))" +repage \
      -colorspace gray -format '%[fx:mean<0.2?1:0]' info:)
    if [[ "$dark" == 1 ]]; then
      CLIENT_X=$WIN_X
      CLIENT_Y=$((WIN_Y + y))
      return 0
    fi
  done
  fail "no rule line found on client row 384"
}

# Clicks letter key $1 (0 for A … 25 for Z, 26 for Ä, 27 for Ö); needs client_origin first.
click_key() {
  xdotool mousemove --sync $((CLIENT_X + 12 + 24 * $1 + 10)) $((CLIENT_Y + 402)) click 1
}
