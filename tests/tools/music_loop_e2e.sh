#!/bin/sh
# The music player end to end: a MIDI piece in a folder whose name holds a blank plays through a
# real sound device (a private PulseAudio null sink), is recorded from the sink's monitor, and
# must sound and loop with a silence of at most 100 ms where it starts again.
# Usage: music_loop_e2e.sh PATH/TO/music_probe
set -u
probe=$1
maxGapMs=100

for tool in pulseaudio parecord sox; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

dir=$(mktemp -d /tmp/zorvanti-music.XXXXXX)
paPid=
recPid=
cleanup() {
    [ -n "$recPid" ] && kill "$recPid" 2>/dev/null && wait "$recPid" 2>/dev/null
    [ -n "$paPid" ] && kill "$paPid" 2>/dev/null && wait "$paPid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAIL: $*"
    exit 1
}

cat >"$dir/pulse.pa" <<CONFIG
load-module module-null-sink sink_name=testsink
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/pulse-native
set-default-sink testsink
CONFIG
# Root, no D-Bus: a private server with its own home and runtime folder.
HOME=$dir XDG_RUNTIME_DIR=$dir pulseaudio --daemonize=no --system=false --exit-idle-time=-1 -n \
    -F "$dir/pulse.pa" >"$dir/pulse.log" 2>&1 &
paPid=$!
tries=0
until [ -S "$dir/pulse-native" ]; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && { cat "$dir/pulse.log"; fail "PulseAudio did not start"; }
    sleep 0.1
done
export PULSE_SERVER="unix:$dir/pulse-native"
export HOME="$dir" XDG_RUNTIME_DIR="$dir"

mkdir "$dir/Oma musiikki"
piece="$dir/Oma musiikki/yksi sävel.mid"
QT_QPA_PLATFORM=offscreen "$probe" --write-fixture "$piece" 1000 || fail "cannot write the piece"

parecord --raw --format=s16le --rate=44100 --channels=1 -d testsink.monitor "$dir/recording.raw" &
recPid=$!
sleep 0.5

SDL_AUDIODRIVER=pulseaudio QT_QPA_PLATFORM=offscreen "$probe" "$piece" 6 >"$dir/probe.txt" 2>&1
probeStatus=$?
sleep 0.3
kill "$recPid" 2>/dev/null
wait "$recPid" 2>/dev/null
recPid=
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
