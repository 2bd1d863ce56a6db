#!/bin/bash
# Real sound must leave the program: plays a tone through the game's sound
# player into a private null sink, records the sink's monitor and checks that
# the recording is loud, while a silent file records silence. Also times the
# tone at the sink against the call and its return. Starts and stops
# everything it needs; skipped (77) only when the sound server is not
# installed.
#
#   E2E_SOUND_SERVER=pulseaudio|pipewire sound-output.sh PLAYWAV LOUDSPAN
set -euo pipefail

playwav=$1
loudspan=$2

source "$(dirname "$0")/xlib.sh"
source "$(dirname "$0")/soundserver.sh"
need_sound_tools

work=$E2E_TMP
recorder_pid=
listener_pid=

stop() {
    local pid
    for pid in "$@"; do
        if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
}

output_cleanup() {
    stop "$recorder_pid" "$listener_pid"
    cleanup
}
trap output_cleanup EXIT
trap 'exit 1' INT TERM

# Everything private to this run: no D-Bus, no user session, no autospawn.
export HOME=$work/home
export XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
start_sound_server
# The processes that serve the sound, under the time bound that wraps each.
server_pids=("${SOUND_PIDS[@]}")
for pid in "${SOUND_PIDS[@]}"; do server_pids+=($(pgrep -P "$pid" || true)); done

sox -n -r 44100 -c 2 -b 16 "$work/tone.wav" synth 0.5 sine 440 vol 0.5
sox -n -r 44100 -c 2 -b 16 "$work/silence.wav" trim 0 0.5
sox -n -r 44100 -c 2 -b 16 "$work/warm-up.wav" trim 0 0.1

# Under PipeWire SDL picks its backend as on a desktop; PulseAudio is asked for by name, so that
# a player that fell back to another output would not pass.
if [[ $E2E_SOUND_SERVER == pulseaudio ]]; then export SDL_AUDIODRIVER=pulseaudio; else unset SDL_AUDIODRIVER; fi
# A null sink starts taking samples only about two seconds after the device
# opens: the player waits that long, as the game does after start-up, and
# warms up before anything is measured.
play() {
    "$playwav" --settle-ms 2500 "$work/warm-up.wav" "$@"
}

# Waits until the recorder's stream is running, so nothing played is missed.
wait_for_recording() {
    for _ in $(seq 50); do
        [[ -n $(pactl list short source-outputs) ]] && return 0
        sleep 0.1
    done
    echo "FAIL: the recorder did not start"
    exit 1
}

# Waits until recorder PID has written another $2 seconds of sound (44100 Hz,
# 16-bit stereo) since this call, so that a tail that long is recorded however
# busy the machine is; gives up after 15 s.
record_tail() {
    local pid=$1 want start now deadline=$((SECONDS + 15))
    want=$(awk -v s="$2" 'BEGIN { printf "%d", s * 44100 * 4 }')
    start=$(awk '$1 == "wchar:" { print $2 }' "/proc/$pid/io" 2>/dev/null) || return 0
    while ((SECONDS < deadline)); do
        now=$(awk '$1 == "wchar:" { print $2 }' "/proc/$pid/io" 2>/dev/null) || return 0
        ((now - start >= want)) && return 0
        sleep 0.05
    done
}

# Records the monitor while FILE plays; prints the player's report.
record() {
    local file=$1 recording=$2
    # A short latency: the recorder is stopped 0.3 s after the sound, which it must have by then.
    parecord -d testsink.monitor --latency-msec=20 --file-format=wav "$recording" &
    recorder_pid=$!
    wait_for_recording
    play "$file" || true
    record_tail "$recorder_pid" 0.3
    stop "$recorder_pid"
    recorder_pid=
}

# Prints one figure of "sox FILE -n stat", such as "Maximum amplitude".
figure() {
    sox "$1" -n stat 2>&1 | sed -n "s/^$2: *//p"
}

above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

gone() {
    local pid
    for pid in "$@"; do
        ! kill -0 "$pid" 2>/dev/null || return 1
    done
}

failed=0
check() {
    if "${@:2}"; then
        echo "ok: $1"
    else
        echo "FAIL: $1"
        failed=1
    fi
}

record "$work/tone.wav" "$work/tone-recorded.wav" >"$work/tone-report.txt"
tone_report=$(cat "$work/tone-report.txt")
echo "$tone_report"
tone_max=$(figure "$work/tone-recorded.wav" "Maximum amplitude")
tone_rms=$(figure "$work/tone-recorded.wav" "RMS     amplitude")
echo "tone recording: maximum amplitude $tone_max, RMS amplitude $tone_rms"
check "the warm-up is reported played" grep -q "result=true .*warm-up.wav" <<<"$tone_report"
check "the tone is reported played" grep -q "result=true .*tone.wav" <<<"$tone_report"
check "the tone reaches the sink (maximum amplitude > 0.25)" above "$tone_max" 0.25
check "the tone reaches the sink (RMS amplitude > 0.05)" above "$tone_rms" 0.05

record "$work/silence.wav" "$work/silence-recorded.wav" >"$work/silent-report.txt"
silent_report=$(cat "$work/silent-report.txt")
silent_max=$(figure "$work/silence-recorded.wav" "Maximum amplitude")
silent_rms=$(figure "$work/silence-recorded.wav" "RMS     amplitude")
echo "silent recording: maximum amplitude $silent_max, RMS amplitude $silent_rms"
check "the silent file is reported played" grep -q "result=true .*silence.wav" <<<"$silent_report"
check "a silent run records silence (maximum amplitude <= 0.001)" above 0.001 "$silent_max"

# Timing: the monitor is read in small blocks and its first and last loud
# samples are stamped on the monotonic clock that the player stamps its call
# and its return with.
mkfifo "$work/monitor"
"$loudspan" 3000 <"$work/monitor" >"$work/span.txt" &
listener_pid=$!
parecord -d testsink.monitor --raw --format=s16le --rate=44100 --channels=2 --latency-msec=5 \
    >"$work/monitor" 2>>"$work/recorder.log" &
recorder_pid=$!
wait_for_recording
timing_report=$(play "$work/tone.wav" || true)
record_tail "$recorder_pid" 0.3
stop "$recorder_pid"
recorder_pid=
wait "$listener_pid" || true
listener_pid=
called=$(sed -n 's/.*called-ns=\([0-9]*\) .*tone.wav$/\1/p' <<<"$timing_report")
returned=$(sed -n 's/.*returned-ns=\([0-9]*\) .*tone.wav$/\1/p' <<<"$timing_report")
onset=$(sed -n 's/^onset-ns=\([0-9]*\) .*/\1/p' "$work/span.txt")
end=$(sed -n 's/.* end-ns=\([0-9]*\)$/\1/p' "$work/span.txt")
if [[ -n $called && -n $returned && -n $onset && -n $end ]]; then
    latency_ms=$(((onset - called) / 1000000))
    after_end_ms=$(((returned - end) / 1000000))
    echo "the first loud sample reached the sink ${latency_ms} ms after the call"
    echo "the call returned ${after_end_ms} ms after the last loud sample reached the sink"
    check "the tone starts within 200 ms of the call" test "$latency_ms" -lt 200
    # The stamps run late by the recorder's few milliseconds of latency.
    check "the call returns only when the tone has been heard to its end" test "$after_end_ms" -ge -10
else
    echo "FAIL: no timing measured: $(cat "$work/span.txt")"
    failed=1
fi

# Without a sound server the player stays silent and returns at once.
nowhere_report=$(PULSE_SERVER=unix:$work/nowhere PIPEWIRE_RUNTIME_DIR=$work/nowhere ALSA_CARD=ZorvantiNoSuchCard \
    "$playwav" "$work/tone.wav" || true)
echo "$nowhere_report"
check "without a server the play fails at once" grep -q "result=false .*elapsed-ms=[0-9] " <<<"$nowhere_report"

stop_sound_server
check "no process of the sound server is left" gone "${server_pids[@]}"
exit "$failed"
