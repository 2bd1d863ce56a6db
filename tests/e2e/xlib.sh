# Shared pieces of the end-to-end checks: a private X server, the game on it,
# screenshots and pixels. Source it; call start_x first and cleanup at exit.

E2E_TMP=$(mktemp -d)
E2E_PIDS=()

cleanup() {
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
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

# Starts Xvfb on a free display and exports DISPLAY.
start_x() {
  need Xvfb xdotool import xwininfo
  local n
  for n in $(seq 101 160); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
  done
  fail "no X server could be started"
}

# Starts the program given as $1 and waits for its window; sets GAME_PID and GAME_WIN.
start_game() {
  export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  "$1" >"$E2E_TMP/game.log" 2>&1 &
  GAME_PID=$!
  E2E_PIDS+=($GAME_PID)
  GAME_WIN=""
  for _ in $(seq 100); do
    GAME_WIN=$(xdotool search --pid "$GAME_PID" --onlyvisible --name '^Zorvanti' 2>/dev/null | head -1) || true
    [[ -n "$GAME_WIN" ]] && break
    sleep 0.1
  done
  [[ -n "$GAME_WIN" ]] || fail "the game window did not appear"
  sleep 0.5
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
