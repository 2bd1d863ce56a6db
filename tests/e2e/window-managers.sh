#!/usr/bin/env bash
# The real program under real window managers, one after the other, each headless: openbox,
# xfwm4, mutter and KWin as X11 window managers on Xvfb, and mutter, KWin, wayfire and labwc
# as Wayland compositors with XWayland (wayfire and labwc are the Raspberry Pi desktop's, of
# Debian 12 and 13). Under each, the window stays off the task bar, stands with its frame in the
# middle of the screen, keeps its size when asked for another, and takes the keyboard without a
# click: typed letters guess at the start, after a result box closed with Return and after the
# About window closed. A window manager that is not installed or does not start is skipped with
# the reason, and the whole check (77) when none could be started.
#
#   window-managers.sh PROGRAM [NAME...]
#   names: openbox xfwm4 mutter kwin mutter-wayland kwin-wayland wayfire labwc (default: all)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The window managers keep their settings in services on the session bus: a private one, which
# ends with the check.
if [[ -z ${ZORVANTI_WM_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null || { echo "skipped: dbus-run-session is not installed"; exit 77; }
    ZORVANTI_WM_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

source "$here/gamelib.sh"
GAME=$1
shift
WANTED=("$@")
((${#WANTED[@]})) || WANTED=(openbox xfwm4 mutter kwin mutter-wayland kwin-wayland wayfire labwc)
need Xvfb xdotool xprop xwininfo import
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

SCREEN_W=1280
SCREEN_H=1024
ABOUT_TITLE='^Ohjelmasta$'

# Each window manager's program and command: X11 window managers on Xvfb (KWin without
# compositing, which only costs time here), and Wayland compositors on their headless back-ends
# with XWayland, which the game goes through on a Wayland desktop. A Wayland compositor tells
# the X display, its own socket and the X key file to a small script it starts, or in its log.
# wayfire and labwc build on wlroots: its headless back-end, no input devices, and for labwc
# drawing in memory (wayfire draws with OpenGL ES only, on a DRM device).
# wayfire 0.7 (Debian 12) needs the back-end to hand it a DRM device, which wlroots 0.16's headless
# one never does: ZORVANTI_WLR_BACKENDS=drm runs the wlroots rounds on a display of the machine's
# (a virtual machine's graphics device, with seatd) instead.
WLROOTS=(env WLR_BACKENDS="${ZORVANTI_WLR_BACKENDS:-headless}" WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1)
wm_command() {
    local tell="$E2E_TMP/tell-display"
    printf '#!/bin/sh\nprintf "%%s\\n" "$DISPLAY" "${WAYLAND_DISPLAY:-}" "${XAUTHORITY:-}" >"%s"\n' "$tell.txt" >"$tell"
    chmod +x "$tell"
    case $1 in
        openbox) WM=(openbox --sm-disable) ;;
        xfwm4) WM=(xfwm4 --replace --compositor=off --sm-client-disable) ;;
        mutter) WM=(mutter --x11 --replace --sm-disable) ;;
        kwin) WM=(env KWIN_COMPOSE=N kwin_x11 --replace) ;;
        mutter-wayland)
            WM=(mutter --wayland --headless --virtual-monitor "${SCREEN_W}x${SCREEN_H}" --wayland-display "zorvanti-$1") ;;
        kwin-wayland)
            WM=(kwin_wayland --virtual --xwayland --width "$SCREEN_W" --height "$SCREEN_H" --socket "zorvanti-$1" "$tell") ;;
        wayfire)
            # Plugins as on a desktop that frames, places, moves and resizes windows; the
            # output's size as the X11 rounds have it.
            cat >"$E2E_TMP/wayfire.ini" <<INI
[core]
plugins = autostart decoration place move resize grid foreign-toplevel
xwayland = true
preferred_decoration_mode = server

[place]
mode = center

[grid]
slot_c = <super> KEY_UP

[output:HEADLESS-1]
mode = ${SCREEN_W}x${SCREEN_H}@60000

[autostart]
autostart_wf_shell = false
tell = $tell
INI
            # Software OpenGL ES (llvmpipe) where there is no graphics card, as in a virtual machine.
            WM=("${WLROOTS[@]}" WLR_RENDERER_ALLOW_SOFTWARE=1 wayfire -c "$E2E_TMP/wayfire.ini") ;;
        labwc) WM=("${WLROOTS[@]}" WLR_RENDERER=pixman labwc -s "$tell") ;;
        *) fail "no window manager called $1" ;;
    esac
    local word
    for word in "${WM[@]}"; do
        [[ $word == env || $word == *=* ]] || { WM_PROGRAM=$word; break; }
    done
    if is_wlroots "$1"; then WM_TOOLS=(python3 grim wtype); else WM_TOOLS=(); fi
}

# The rounds of a Wayland compositor; among them those of one built on wlroots, whose XWayland
# window manager tells no frame extents and keeps no skip-taskbar state: what a task bar lists
# is then asked of the compositor itself, and the frame is found in its screenshot.
is_wayland() { [[ $1 == *-wayland || $1 == wayfire || $1 == labwc ]]; }
is_wlroots() { [[ $1 == wayfire || $1 == labwc ]]; }

# Polls the command given until it succeeds, for at most $1 seconds; fails with $2, which is
# expanded then, so that it can tell the state at the failure.
wait_for() {
    local limit=$1 why=$2 deadline
    shift 2
    deadline=$(($(now_ms) + limit * 1000))
    until "$@"; do
        (($(now_ms) < deadline)) || fail "$(eval "echo \"$why\"")"
        sleep 0.05
    done
}

# A fresh X server for one window manager; its processes are ended by end_round.
ROUND_PIDS=()
start_server() {
    start_x "${SCREEN_W}x${SCREEN_H}"
    ROUND_PIDS+=("$XVFB_PID")
    # Services the bus starts for a window manager (its settings, its shortcuts) use this server.
    dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR 2>/dev/null || true
}

# Starts the Wayland compositor of WM and waits for its XWayland; exports DISPLAY and
# XAUTHORITY for the game, and WAYLAND_DISPLAY, as a Wayland session has them.
start_wayland() {
    local log=$1 display="" auth="" deadline
    # kwin_wayland's package gives it a file capability, which a system that allows no new
    # privileges (a container) refuses to run; a copy runs without it.
    if [[ $WM_PROGRAM == kwin_wayland ]] && ! kwin_wayland --version >/dev/null 2>&1; then
        cp "$(command -v kwin_wayland)" "$E2E_TMP/kwin_wayland"
        WM[0]="$E2E_TMP/kwin_wayland"
    fi
    rm -f "$E2E_TMP/tell-display.txt"
    WAYLAND_SOCKET_NAME="zorvanti-$name"
    "${WM[@]}" >"$log" 2>&1 &
    WM_PID=$!
    ROUND_PIDS+=($WM_PID)
    E2E_PIDS+=($WM_PID)
    deadline=$(($(now_ms) + 30000))
    while :; do
        if [[ -s $E2E_TMP/tell-display.txt ]]; then
            { read -r display; read -r socket; read -r auth; } <"$E2E_TMP/tell-display.txt"
            [[ -z $socket ]] || WAYLAND_SOCKET_NAME=$socket
        else
            display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$log" | head -1)
            auth=$(ls -t "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -1) || true
        fi
        [[ -n $display ]] && DISPLAY=$display XAUTHORITY=${auth:-$E2E_TMP/no-key} xdpyinfo >/dev/null 2>&1 && break
        running "$WM_PID" && (($(now_ms) < deadline)) || return 1
        sleep 0.1
    done
    # An XWayland that asks for no key (wlroots') is reached without one.
    export DISPLAY=$display XAUTHORITY=${auth:-$E2E_TMP/no-key} WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME XDG_SESSION_TYPE=wayland
    # The screen is the compositor's output, as XWayland's root has it.
    read -r SCREEN_W SCREEN_H < <(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
}

end_round() {
    unset XAUTHORITY WAYLAND_DISPLAY XDG_SESSION_TYPE
    local pid
    for pid in "${ROUND_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${ROUND_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    ROUND_PIDS=()
}

# A window manager has taken the screen when the root names its check window.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The first window the root names active (xfwm4 names a second one, none).
root_active() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# *\(0x[0-9a-f]*\).*/\1/p'; }

# True when window $1 has the X input focus and is the window manager's active window.
has_keyboard() {
    local active
    active=$(root_active)
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" && -n $active ]] && ((active == $1))
}

# Off the task bar: under X11 window managers the window's skip-taskbar state, which they keep
# and task bars read; under wlroots compositors the list of windows the compositor gives task
# bars (wlr-foreign-toplevel, read by toplevels.py), which must not name the game.
off_taskbar() {
    if is_wlroots "$ROUND"; then
        local listed
        listed=$("$here/toplevels.py") || fail "the compositor's list of windows for task bars cannot be read"
        ! grep -q '^Zorvanti' <<<"$listed"
    else
        xprop -id "$GAME_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR
    fi
}

# labwc 0.8 lists every X window that takes the keyboard for task bars and reads no skip-taskbar
# state: only the user's own window rules (skipTaskbar) leave a window out, so no program can
# keep off its task bar, and the check is not made there.
taskbar_unchecked() { [[ $ROUND == labwc ]]; }

# The compositor lists a window that a task bar shows (a plain xmessage) in the list off_taskbar
# reads, so that its answer for the game says something.
taskbar_lists_others() {
    is_wlroots "$ROUND" || return 0
    xmessage -name zorvanti-probe -title zorvanti-probe probe >/dev/null 2>&1 &
    local probe=$! listed=0 deadline=$(($(now_ms) + 15000))
    E2E_PIDS+=($probe)
    until "$here/toplevels.py" 2>/dev/null | grep -qx zorvanti-probe; do
        (($(now_ms) < deadline)) || { kill "$probe" 2>/dev/null || true; fail "the compositor lists no window for a task bar: $("$here/toplevels.py" 2>&1 | tr "\n" " ")"; }
        sleep 0.1
    done
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
}

# The frame's place and size (FX FY FW FH) from the window's place and the frame extents the
# window manager tells on it.
FRAME=()
frame_of() {
    local extents left right top bottom x y w h
    read -r x y w h < <(window_box)
    if is_wlroots "$ROUND"; then
        frame_on_screen "$x" "$y" "$w" "$h" || return 1
        return 0
    fi
    extents=$(xprop -id "$GAME_WIN" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p')
    [[ -n $extents ]] || return 1
    IFS=', ' read -r left right top bottom <<<"$extents"
    FRAME=($((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)))
    TITLE_BAR=$top
}

# The game window's inside: X Y W H on the screen.
window_box() {
    xwininfo -id "$GAME_WIN" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}'
}

# The frame as the compositor's screenshot (grim) shows it around the inside at X Y W H: on a
# few columns and rows across the inside, the pixels unlike the empty desktop (read in the
# screen's corner) that go on from the inside's edges outward. A column that meets the title's
# letters stops short; the farthest reach of all is the frame.
frame_on_screen() {
    local x=$1 y=$2 w=$3 h=$4 shot="$E2E_TMP/screen.png" top=$y bottom=$((y + h - 1)) left=$x right=$((x + w - 1))
    local i a b
    grim "$shot" 2>/dev/null || return 1
    for i in 1 2 3 4; do
        read -r a b < <(reach "$shot" "1x$SCREEN_H+$((x + w * i / 5))+0" "$y" $((y + h - 1))) || return 1
        ((a < top)) && top=$a
        ((b > bottom)) && bottom=$b
    done
    for i in 1 2 3; do
        read -r a b < <(reach "$shot" "${SCREEN_W}x1+0+$((y + h * i / 4))" "$x" $((x + w - 1))) || return 1
        ((a < left)) && left=$a
        ((b > right)) && right=$b
    done
    FRAME=("$left" "$top" $((right - left + 1)) $((bottom - top + 1)))
    TITLE_BAR=$((y - top))
}

# In the strip cropped from $1 by geometry $2: how far the pixels unlike the screen's top-left
# one go on outward from index $3 - 1 down and from $4 + 1 up ("$3 $4" where none do).
reach() {
    local empty
    empty=$(convert "$1" -crop 1x1+0+0 +repage -depth 8 txt:- | awk 'NR == 2 { print $3 }')
    [[ -n $empty ]] || return 1
    convert "$1" -crop "$2" +repage -depth 8 txt:- | awk -v from="$3" -v to="$4" -v empty="$empty" '
        NR > 1 { split($1, at, /[,:]/); i = at[1] + at[2]; full[i] = ($3 != empty) }
        END {
            for (a = from; a > 0 && full[a - 1]; a--) ;
            for (b = to; (b + 1) in full && full[b + 1]; b++) ;
            print a, b
        }'
}

# Asks for a larger window, as a program may; the window manager answers it within the
# window's fixed size. Looked at again after the round (size_kept), when the window manager has
# long answered.
ask_other_size() {
    read -r _ _ ASKED_W ASKED_H < <(window_box)
    xdotool windowsize "$GAME_WIN" $((ASKED_W + 120)) $((ASKED_H + 90)) 2>/dev/null || true
}

# A wlroots compositor maximises any window on its shortcut (labwc's Super+A, wayfire's
# Super+Up), as a person may press it; the window must come back to its size.
maximise_by_shortcut() {
    case $ROUND in
        labwc) wtype -M logo a -m logo ;;
        wayfire) wtype -M logo -k Up -m logo ;;
    esac
}

size_kept() {
    read -r _ _ KEPT_W KEPT_H < <(window_box)
    ((KEPT_W == ASKED_W && KEPT_H == ASKED_H))
}

# True when the frame's centre is within 4 px of the screen's (both doubled, to stay whole).
frame_centred() {
    frame_of || return 1
    local dx=$((2 * FRAME[0] + FRAME[2] - SCREEN_W)) dy=$((2 * FRAME[1] + FRAME[3] - SCREEN_H))
    ((dx <= 8 && dx >= -8 && dy <= 8 && dy >= -8))
}

# The game window as it draws itself, into $SHOT: read from the window itself, which works the
# same through XWayland, where the root window shows nothing.
window_shot() { import -window "$GAME_WIN" "$SHOT" 2>/dev/null; }

# The menu bar's height (MENU_H), found by the black rule across the client area's row 384.
client_found() {
    local y
    window_shot || return 1
    # Each row's mean grey, row by row.
    y=$(convert "$SHOT" -crop "700x81+2+384" +repage -colorspace gray -crop 700x1 \
        -format '%[fx:int(255*mean)]\n' info: | awk '$1 < 51 { print NR - 1; exit }')
    [[ -n $y ]] || return 1
    MENU_H=$y
}

# True when the key of letter index $1 shows state $2 (red or grey).
key_shows() {
    local saturation
    window_shot || return 1
    measure "$SHOT" "sat:$(($(key_x "$1") + 4)),$((MENU_H + 396)),13,13"
    saturation=${M[0]}
    if [[ $2 == red ]]; then ((saturation > 150)); else ((saturation < 60)); fi
}

# The letters typed in this game; the next one to type, rarest first, so a game is lost quickly.
USED=()
next_letter() {
    local letter
    for letter in "${RARE_FIRST[@]}"; do
        [[ $letter == [ÄÖ] || " ${USED[*]} " == *" $letter "* ]] || { echo "$letter"; return 0; }
    done
    fail "every letter has been typed"
}

# Types an unused letter into whatever has the keyboard and waits until the game has taken it:
# its key turns grey, or a result box opens (its id in BOX). With "fresh", first waits for the
# key to show red, as it does in a new game.
TYPED=""
typed_guess() {
    local i deadline
    TYPED=$(next_letter)
    USED+=("$TYPED")
    i=$(key_index "$TYPED")
    [[ ${1:-} != fresh ]] || wait_for 10 "the key of $TYPED is not red before it is typed" key_shows "$i" red
    xdotool type "${TYPED,,}"
    deadline=$(($(now_ms) + 10000))
    while :; do
        BOX=$(find_window "$RESULT_TITLES")
        [[ -n $BOX ]] && return 0
        key_shows "$i" grey && return 0
        (($(now_ms) < deadline)) || fail "typed ${TYPED,,} guessed nothing"
        game_running || fail "the program ended after typing ${TYPED,,}"
        sleep 0.05
    done
}

# Waits until the game window has the keyboard, then shows it by a typed guess.
keyboard_on_game() {
    wait_for 15 'the game window did not take the keyboard (focus $(xdotool getwindowfocus 2>/dev/null), active $(root_active))' \
        has_keyboard "$GAME_WIN"
    typed_guess fresh
}

RAN=()
SKIPPED=()
NOTES=()
round() {
    local name=$1
    ROUND=$name
    SCREEN_W=1280
    SCREEN_H=1024
    step "$name: starting it"
    wm_command "$name"
    command -v "$WM_PROGRAM" >/dev/null || { SKIPPED+=("$name (not installed)"); return 0; }
    local tool
    for tool in "${WM_TOOLS[@]}"; do
        command -v "$tool" >/dev/null || { SKIPPED+=("$name ($tool, which the check reads it with, is not installed)"); return 0; }
    done
    local started=1 deadline=$(($(now_ms) + 30000))
    if is_wayland "$name"; then
        start_wayland "$E2E_TMP/$name.log" || started=0
    else
        start_server
        "${WM[@]}" >"$E2E_TMP/$name.log" 2>&1 &
        WM_PID=$!
        ROUND_PIDS+=($WM_PID)
        E2E_PIDS+=($WM_PID)
    fi
    until ((started == 0)) || wm_running; do
        running "$WM_PID" && (($(now_ms) < deadline)) || started=0
        sleep 0.1
    done
    if ((started == 0)); then
        echo "$name could not be started:" >&2
        tail -n 5 "$E2E_TMP/$name.log" >&2
        local why="did not start"
        # wayfire draws with OpenGL ES on a DRM device only, which its back-end must hand it.
        if [[ $name == wayfire ]] && grep -q 'Failed to get DRM file descriptor' "$E2E_TMP/$name.log"; then
            if compgen -G '/dev/dri/renderD*' >/dev/null; then
                why="did not start: its back-end gave it no DRM device (wlroots 0.16's headless one gives none)"
            else
                why="did not start: this machine has no DRM device, which wayfire needs to draw"
            fi
        fi
        SKIPPED+=("$name ($why)")
        end_round
        return 0
    fi
    if taskbar_unchecked; then
        NOTES+=("$name: not checked off the task bar, which labwc lets no window keep off")
    else
        taskbar_lists_others
    fi

    step "$name: the window at the start"
    FRAME=()
    start_game "$GAME"
    echo "window shown ($(elapsed) s)"
    taskbar_unchecked || wait_for 15 'the window is not kept off the task bar: $(xprop -id "$GAME_WIN" _NET_WM_STATE)' off_taskbar
    wait_for 15 'the frame is not centred on the ${SCREEN_W}x${SCREEN_H} screen (frame ${FRAME[*]:-untold})' \
        frame_centred
    echo "frame ${FRAME[2]}x${FRAME[3]} at ${FRAME[0]},${FRAME[1]} ($(elapsed) s)"
    # A frame with no title bar would make the centring above say nothing.
    ((TITLE_BAR > 0)) || fail "the window manager put no title bar on the window"
    ask_other_size
    maximise_by_shortcut
    wait_for 15 'no rule line found on client row 384' client_found
    USED=()
    keyboard_on_game

    step "$name: after a result box"
    until [[ -n $BOX ]]; do typed_guess; done
    wait_for 15 "the result box did not take the keyboard" has_keyboard "$BOX"
    xdotool key Return
    wait_window_gone "$BOX"
    # A new game: every key red again.
    USED=()
    keyboard_on_game

    step "$name: after the About window"
    xdotool key F12
    local about
    about=$(wait_window "$ABOUT_TITLE")
    wait_for 15 "the About window did not take the keyboard" has_keyboard "$about"
    xdotool key Return
    wait_window_gone "$about"
    keyboard_on_game
    taskbar_unchecked || off_taskbar || fail "the window came into the task bar"
    wait_for 15 'the window took another size: ${KEPT_W}x$KEPT_H, not ${ASKED_W}x$ASKED_H' size_kept
    wait_for 15 'the frame is no longer centred (frame ${FRAME[*]:-untold})' frame_centred

    xdotool key F2
    wait_game_end "F2 did not end the program"
    ((GAME_STATUS == 0)) || fail "the program ended with status $GAME_STATUS"
    GAME_PID=""
    end_round
    RAN+=("$name")
}

for name in "${WANTED[@]}"; do round "$name"; done
((${#SKIPPED[@]} == 0)) || echo "skipped: ${SKIPPED[*]}"
((${#NOTES[@]} == 0)) || printf 'note: %s\n' "${NOTES[@]}"
((${#RAN[@]})) || { echo "skipped: no window manager could be started"; exit 77; }
echo "window managers: all checks passed under ${RAN[*]} in $(elapsed) s"
