#!/usr/bin/env bash
# The music player end to end: a MIDI piece in a folder whose name holds a blank plays through a
# real sound device (a private null sink of PulseAudio, or of PipeWire as E2E_SOUND_SERVER says),
# is recorded from the sink's monitor, and must sound and loop with a silence of at most 100 ms
# where it starts again.
# Usage: E2E_SOUND_SERVER=pulseaudio|pipewire music_loop_e2e.sh PATH/TO/music_probe
set -uo pipefail
probe=$1
maxGapMs=100

source "$(dirname "$0")/../e2e/xlib.sh"
source "$(dirname "$0")/../e2e/soundserver.sh"
REC_PID=
need_sound_tools
dir=$E2E_TMP
loop_cleanup() {
    [[ -z $REC_PID ]] || { kill "$REC_PID" 2>/dev/null; wait "$REC_PID" 2>/dev/null; }
    cleanup
}
trap loop_cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAIL: $*"
    exit 1
}

export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime"
mkdir -p "$HOME" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"
start_sound_server
# Under PipeWire SDL picks its backend as on a desktop.
if [[ $E2E_SOUND_SERVER == pulseaudio ]]; then export SDL_AUDIODRIVER=pulseaudio; else unset SDL_AUDIODRIVER; fi

mkdir "$dir/Oma musiikki"
piece="$dir/Oma musiikki/yksi sävel.mid"
QT_QPA_PLATFORM=offscreen "$probe" --write-fixture "$piece" 1000 || fail "cannot write the piece"

start_recording "$dir/recording.raw"
QT_QPA_PLATFORM=offscreen "$probe" "$piece" 6 >"$dir/probe.txt" 2>&1
probeStatus=$?
stop_recording
cat "$dir/probe.txt"
[ $probeStatus -eq 0 ] || fail "the piece did not play"

raw="-t raw -r 44100 -e signed -b 16 -c 1"
rms=$(sox $raw "$dir/recording.raw" -n stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }')
echo "RMS amplitude of the recording: $rms"
awk -v rms="$rms" 'BEGIN { exit !(rms > 0.005) }' || fail "the recording is silent"

# Peak of every 2 ms; the silences between the first and the last sound are the loop points.
result=$(sox $raw "$dir/recording.raw" -t dat - | awk -v window=88 -v rate=44100 -v threshold=0.01 '
    /^;/ { next }
    {
        v = $2 < 0 ? -$2 : $2
        if (v > peak) peak = v
        if (++n == window) { loud[++w] = peak >= threshold; peak = 0; n = 0 }
    }
    END {
        for (i = 1; i <= w; i++) if (loud[i]) { if (!first) first = i; last = i }
        for (i = first; i <= last; i++) {
            if (!loud[i]) { run++; continue }
            if (run) { gaps = gaps sprintf(" %.0f", run * window * 1000 / rate); if (run > longest) longest = run }
            run = 0
        }
        printf "%.0f %.0f %s\n", longest * window * 1000 / rate, (last - first) * window * 1000 / rate, gaps
    }')
longest=$(echo "$result" | cut -d' ' -f1)
sounding=$(echo "$result" | cut -d' ' -f2)
echo "sound for $sounding ms; silences at the loop points (ms):$(echo "$result" | cut -d' ' -f3-)"
echo "longest silence: $longest ms"
plays=$(sed -n 's/.*plays=\([0-9]*\).*/\1/p' "$dir/probe.txt")
[ "${plays:-0}" -ge 4 ] || fail "the piece was played $plays times in 6 s, not looped"
[ "$sounding" -ge 4000 ] || fail "sound for only $sounding ms"
[ "$longest" -le $maxGapMs ] || fail "a silence of $longest ms where the piece starts again"
echo "PASS"
