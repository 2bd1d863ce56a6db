#!/usr/bin/env bash
# The program left alone uses next to no CPU: with a sound server running,
# idle from start, after a click once its sound output has closed again, and
# it opens its output only for a sound.
#
#   idle.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/gamelib.sh"
source "$(dirname "$0")/soundlib.sh"
GAME=$1
need_sound_tools
start_x
start_pulse

# Milliseconds of CPU the game uses over $1 seconds.
cpu_over() {
    local before after
    before=$(cpu_ms)
    sleep "$1"
    after=$(cpu_ms)
    echo $((after - before))
}

# A running program costs one second-timer tick a second; 10 ms in 10 s is
# several times what that needs, and far below an open output (about 150).
IDLE_BOUND_MS=10

step "start"
open_game "$GAME"
sleep 3
[[ -z $(game_streams) ]] || fail "the program opened a sound output before any sound"
used=$(cpu_over 10)
echo "idle after start: $used ms in 10 s"
((used <= IDLE_BOUND_MS)) || fail "idle after start used $used ms of CPU in 10 s"

step "a click"
click_key 0
deadline=$(($(now_ms) + 5000))
until [[ -n $(game_streams) ]]; do
    (($(now_ms) < deadline)) || fail "the click's sound opened no output"
    sleep 0.1
done
opened=$(now_ms)
deadline=$((opened + 20000))
until [[ -z $(game_streams) ]]; do
    (($(now_ms) < deadline)) || fail "the output is still open 20 s after the click"
    sleep 0.2
done
closed_after=$(($(now_ms) - opened))
echo "the output closed $closed_after ms after it opened"
((closed_after >= 9000)) || fail "the output closed after only $closed_after ms"
used=$(cpu_over 10)
echo "idle after the output closed: $used ms in 10 s"
((used <= IDLE_BOUND_MS)) || fail "idle after the click used $used ms of CPU in 10 s"
game_running || fail "the program ended"

echo "idle: all checks passed in $(elapsed) s"
