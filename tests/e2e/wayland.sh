#!/usr/bin/env bash
# The real program on a Wayland desktop (weston's headless back-end with XWayland): with no
# platform chosen its window goes through XWayland, as an X11 window that keeps out of the task
# bar; a platform the user chose (QT_QPA_PLATFORM=wayland) is kept.
set -euo pipefail
source "$(dirname "$0")/xlib.sh"
trap cleanup EXIT
GAME=$1
need weston Xwayland xdotool xprop
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
[[ -z $plugins || -e $plugins/platforms/libqwayland-generic.so ]] \
  || { echo "skipped: Qt's Wayland platform plug-in is not installed"; exit 77; }

export XDG_RUNTIME_DIR="$E2E_TMP/runtime" XDG_SESSION_TYPE=wayland SDL_AUDIODRIVER=dummy
export HOME="$E2E_TMP/home"
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$HOME"
unset QT_QPA_PLATFORM DISPLAY
export WAYLAND_DISPLAY=wayland-zorvanti
weston --backend=headless-backend.so --xwayland --socket="$WAYLAND_DISPLAY" --width=1024 --height=768 \
  --idle-time=0 --log="$E2E_TMP/weston.log" >/dev/null 2>&1 &
E2E_PIDS+=($!)
# Weston picks a free X display for XWayland itself and names it in its log.
n=""
for _ in $(seq 300); do
  n=$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$E2E_TMP/weston.log" 2>/dev/null | head -1)
  [[ -n $n && -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] && break
  sleep 0.1
done
[[ -n $n ]] || { cat "$E2E_TMP/weston.log" >&2; fail "weston did not start XWayland"; }
export DISPLAY=":$n"

# Wayland's client library logs every request to stderr under WAYLAND_DEBUG.
export WAYLAND_DEBUG=1
start_game "$GAME"
grep -q 'xdg_toplevel' "$E2E_TMP/game.log" && fail "the window was made through Wayland, not XWayland"
state=""
for _ in $(seq 100); do
  state=$(xprop -id "$GAME_WIN" _NET_WM_STATE 2>/dev/null || true)
  [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* ]] && break
  sleep 0.1
done
[[ $state == *_NET_WM_STATE_SKIP_TASKBAR* ]] || fail "the window does not keep out of the task bar: $state"
echo "through XWayland on $DISPLAY, kept out of the task bar"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true

# The user's own choice of Wayland: the window is a Wayland top-level.
QT_QPA_PLATFORM=wayland "$GAME" >"$E2E_TMP/wayland-game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=($GAME_PID)
for _ in $(seq 300); do
  grep -q 'xdg_toplevel' "$E2E_TMP/wayland-game.log" && break
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
grep -q 'xdg_toplevel' "$E2E_TMP/wayland-game.log" \
  || { tail -20 "$E2E_TMP/wayland-game.log" >&2; fail "QT_QPA_PLATFORM=wayland was not kept"; }
echo "QT_QPA_PLATFORM=wayland kept: a Wayland top-level"
echo "wayland: all checks passed"
