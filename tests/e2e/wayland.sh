#!/usr/bin/env bash
# The real program on a Wayland desktop (weston's headless back-end with XWayland): with no
# platform chosen its window goes through XWayland, as an X11 window that asks for the centre of
# the screen where weston's window manager tells the frame (weston 14), and for no place of its
# own where it tells none (weston 10). A platform the user chose (QT_QPA_PLATFORM=wayland) is kept.
set -euo pipefail
source "$(dirname "$0")/xlib.sh"
trap cleanup EXIT
GAME=$1
need weston Xwayland xdotool xprop
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
[[ -z $plugins ]] || compgen -G "$plugins/platforms/libqwayland*.so" >/dev/null \
  || { echo "skipped: Qt's Wayland platform plug-in is not installed"; exit 77; }

export XDG_RUNTIME_DIR="$E2E_TMP/runtime" XDG_SESSION_TYPE=wayland SDL_AUDIODRIVER=dummy
export HOME="$E2E_TMP/home"
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$HOME"
unset QT_QPA_PLATFORM DISPLAY
export WAYLAND_DISPLAY=wayland-zorvanti
# XWayland listens in the X servers' shared socket folder, which an X server makes when it is
# missing (a system booted with no X server yet); weston does not.
[[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix
weston --backend=headless-backend.so --xwayland --socket="$WAYLAND_DISPLAY" --width=1024 --height=768 \
  --idle-time=0 --log="$E2E_TMP/weston.log" >/dev/null 2>&1 &
E2E_PIDS+=($!)
# Weston picks a free X display for XWayland itself and names it in its log.
n=""
for _ in $(seq 300); do
  # The log may not exist yet: that is a state to wait for, not a failure.
  n=$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$E2E_TMP/weston.log" 2>/dev/null | head -1) || true
  [[ -n $n && -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] && break
  sleep 0.1
done
[[ -n $n ]] || { cat "$E2E_TMP/weston.log" >&2; fail "weston did not start XWayland"; }
export DISPLAY=":$n"

# Wayland's client library logs every request to stderr under WAYLAND_DEBUG.
export WAYLAND_DEBUG=1
start_game "$GAME"
grep -q 'xdg_toplevel' "$E2E_TMP/game.log" && fail "the window was made through Wayland, not XWayland"
# Weston's X window manager places X windows itself and keeps _NET_WM_STATE to itself, so what
# is checked here is the window's own request, which desktops that honour it follow: a place
# centred on the screen, or none where the window manager tells no frame, whose middle the
# window could not find.
read -r sw sh < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
read -r ww wh < <(xwininfo -id "$GAME_WIN" | awk '/Width/{w=$2} /Height/{h=$2} END{print w, h}')
hints=$(xprop -id "$GAME_WIN" WM_NORMAL_HINTS)
[[ $hints == *"program specified minimum size"* ]] || fail "the window's size hints are not set: $hints"
if xprop -root _NET_SUPPORTED | grep -q _NET_FRAME_EXTENTS; then
  read -r hx hy < <(sed -n 's/.*specified location: \([0-9-]*\), \([0-9-]*\).*/\1 \2/p' <<<"$hints")
  echo "through XWayland on $DISPLAY: a ${ww}x${wh} window asks for $hx,$hy on a ${sw}x${sh} screen"
  [[ -n $hx ]] || fail "the window asks for no place"
  ((hx == (sw - ww) / 2 && hy == (sh - wh) / 2)) || fail "the window does not ask for the centre of the screen"
else
  [[ $hints != *"specified location"* ]] || fail "the window asks for a place of its own: $hints"
  echo "through XWayland on $DISPLAY: a ${ww}x${wh} window, placed by weston, which tells no frame"
fi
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
