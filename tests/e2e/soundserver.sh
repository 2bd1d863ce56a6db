# Private sound servers for the checks that listen, and recordings of their null sink:
# PulseAudio, or PipeWire with WirePlumber and pipewire-pulse, as E2E_SOUND_SERVER says.
# Source it after xlib.sh (gamelib.sh does).

# The sound server the checks listen through: E2E_SOUND_SERVER=pulseaudio (the default) or
# pipewire (the daemon, WirePlumber and pipewire-pulse, as Debian's desktops run them).
E2E_SOUND_SERVER=${E2E_SOUND_SERVER:-pulseaudio}

need_sound_tools() {
    case $E2E_SOUND_SERVER in
        pulseaudio) need pulseaudio parecord pactl pacat sox ;;
        pipewire) need pipewire wireplumber pipewire-pulse dbus-daemon parecord pactl pacat sox ;;
        *) fail "unknown sound server $E2E_SOUND_SERVER" ;;
    esac
}

SOUND_PIDS=()

# A private PulseAudio server with a null sink "testsink", as root and without
# D-Bus; clients reach it through PULSE_SERVER. It listens first on a socket of the
# bench's own (PULSE_CONTROL); start_sound_server opens PULSE_SERVER's once the sink runs.
start_pulseaudio() {
    local dir="$E2E_TMP/pulse"
    mkdir -p "$dir/runtime" && chmod 700 "$dir/runtime"
    cat >"$dir/pulse.pa" <<PA
load-module module-null-sink sink_name=testsink
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/control-native
set-default-sink testsink
PA
    rm -f "$dir/control-native"
    # The time bound ends the server even if this script is killed outright.
    XDG_RUNTIME_DIR="$dir/runtime" timeout 600 pulseaudio --daemonize=no --system=false \
        --exit-idle-time=-1 -n -F "$dir/pulse.pa" >>"$dir/pulse.log" 2>&1 &
    SOUND_PIDS=($!)
    export PULSE_SERVER="unix:$dir/pulse-native"
    PULSE_CONTROL="unix:$dir/control-native"
}

# PipeWire as a desktop runs it, on a private runtime folder that survives a restart: the
# daemon, then WirePlumber and pipewire-pulse, with a D-Bus session of their own (the game
# is not given it). The null sink is made through pipewire-pulse unless $1 is "no-sink".
start_pipewire() {
    local dir="$E2E_TMP/pipewire" deadline=$(($(now_ms) + 15000 * ${E2E_SLOW:-1}))
    mkdir -p "$dir/runtime" "$dir/home" && chmod 700 "$dir/runtime"
    if [[ -z ${PIPEWIRE_BUS:-} ]]; then
        timeout 600 dbus-daemon --session --nofork --nopidfile --address="unix:path=$dir/bus" \
            >"$dir/dbus.log" 2>&1 &
        E2E_PIDS+=($!)
        PIPEWIRE_BUS="unix:path=$dir/bus"
        until [[ -S $dir/bus ]]; do
            (($(now_ms) < deadline)) || fail "the D-Bus session of PipeWire did not start"
            sleep 0.05
        done
    fi
    export PIPEWIRE_RUNTIME_DIR="$dir/runtime"
    local env=(env XDG_RUNTIME_DIR="$dir/runtime" HOME="$dir/home" DBUS_SESSION_BUS_ADDRESS="$PIPEWIRE_BUS")
    rm -f "$dir/runtime/pipewire-0"
    "${env[@]}" timeout 600 pipewire >>"$dir/pipewire.log" 2>&1 &
    SOUND_PIDS=($!)
    until [[ -S $dir/runtime/pipewire-0 ]]; do
        (($(now_ms) < deadline)) || { cat "$dir/pipewire.log" >&2; fail "PipeWire did not start"; }
        sleep 0.05
    done
    "${env[@]}" timeout 600 wireplumber >>"$dir/wireplumber.log" 2>&1 &
    SOUND_PIDS+=($!)
    "${env[@]}" timeout 600 pipewire-pulse >>"$dir/pipewire-pulse.log" 2>&1 &
    SOUND_PIDS+=($!)
    export PULSE_SERVER="unix:$dir/runtime/pulse/native"
    until pactl info >/dev/null 2>&1; do
        (($(now_ms) < deadline)) || { cat "$dir/pipewire-pulse.log" >&2; fail "pipewire-pulse did not start"; }
        sleep 0.05
    done
    [[ ${1:-} == no-sink ]] && return 0
    pactl load-module module-null-sink sink_name=testsink >/dev/null || fail "no null sink in PipeWire"
    until pactl set-default-sink testsink 2>/dev/null && [[ $(pactl get-default-sink 2>/dev/null) == testsink ]]; do
        (($(now_ms) < deadline)) || fail "the null sink of PipeWire did not become the default"
        sleep 0.05
    done
}

# Starts the sound server of E2E_SOUND_SERVER with its recorded null sink, and keeps that
# sink ticking ($1 "no-sink": a PipeWire without any sink, as on a machine without a card).
start_sound_server() {
    echo "autospawn = no" >"$E2E_TMP/client.conf"
    export PULSE_CLIENTCONFIG="$E2E_TMP/client.conf"
    PULSE_CONTROL=""
    "start_$E2E_SOUND_SERVER" "$@"
    E2E_PIDS+=("${SOUND_PIDS[@]}")
    local deadline=$(($(now_ms) + 15000 * ${E2E_SLOW:-1})) control=${PULSE_CONTROL:-$PULSE_SERVER}
    until PULSE_SERVER=$control pactl info >/dev/null 2>&1; do
        (($(now_ms) < deadline)) || fail "$E2E_SOUND_SERVER did not start"
        sleep 0.05
    done
    [[ ${1:-} == no-sink ]] || PULSE_SERVER=$control keep_sink_warm
    # A null sink of PulseAudio renders in blocks of two seconds until a client keeps it busy, and
    # a stream that opens meanwhile waits for the block to end, as none does on a sound card's
    # sink: its clients are let in only now.
    if [[ -n $PULSE_CONTROL ]]; then
        PULSE_SERVER=$control pactl load-module module-native-protocol-unix auth-anonymous=1 \
            "socket=${PULSE_SERVER#unix:}" >/dev/null || fail "PulseAudio did not open its socket"
    fi
    # When the server answered with its sink in place: what a client of it may count from.
    SOUND_SERVER_UP_MS=$(now_ms)
}
start_pulse() { start_sound_server "$@"; }

# Stops the sound server as a crash or an update does, by its processes' ids, and waits until
# they have gone; the silent client goes with it.
stop_sound_server() {
    local pid deadline=$(($(now_ms) + 15000 * ${E2E_SLOW:-1}))
    for pid in "${SOUND_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${SOUND_PIDS[@]}"; do
        while running "$pid"; do
            (($(now_ms) < deadline)) || fail "the sound server did not stop"
            sleep 0.05
        done
        wait "$pid" 2>/dev/null || true
    done
    until ! pactl info >/dev/null 2>&1; do
        (($(now_ms) < deadline)) || fail "the sound server still answers"
        sleep 0.05
    done
}

# A null sink left alone renders a block only every two seconds, and a
# stream that opens meanwhile waits for the block to end. The game opens
# its output on its first sound, so a client playing silence keeps the
# sink ticking with short blocks, as a sound card's sink does.
keep_sink_warm() {
    local deadline=$(($(now_ms) + 15000 * ${E2E_SLOW:-1}))
    pacat --playback --raw --format=s16le --rate=44100 --channels=2 --latency-msec=20 \
        --client-name=keep-warm </dev/zero >/dev/null 2>&1 &
    local keep_warm=$!
    E2E_PIDS+=($keep_warm)
    # Its stream, told from the game's by the client's name: the game may come back first.
    until KEEP_WARM_INPUT=$(pactl list sink-inputs 2>/dev/null | awk '
            /^Sink Input #/ { input = substr($3, 2) }
            /application.name = "keep-warm"/ { print input; exit }') && [[ -n $KEEP_WARM_INPUT ]]; do
        (($(now_ms) < deadline)) || fail "the silent client did not start"
        sleep 0.1
    done
    # The sink first ends the long block under way when the client connected. The client reads
    # /dev/zero as the sink takes its samples: half a second of them read past its first
    # fill shows the short blocks running.
    local first now
    first=$(awk '$1 == "rchar:" { print $2 }' "/proc/$keep_warm/io")
    until now=$(awk '$1 == "rchar:" { print $2 }' "/proc/$keep_warm/io") && ((now - first >= 88200)); do
        (($(now_ms) < deadline)) || fail "the null sink did not take the silent client's samples"
        sleep 0.05
    done
}

# The sound streams other than start_pulse's silent one: the game's, if open.
game_streams() {
    pactl list short sink-inputs 2>/dev/null | awk -v keep="${KEEP_WARM_INPUT:-}" '$1 != keep'
}

# Records the sink's monitor as raw 16-bit mono at 44100 Hz into $1.
start_recording() {
    REC_FILE=$1
    parecord -d testsink.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=20 \
        "$REC_FILE" 2>>"$E2E_TMP/parecord.log" &
    REC_PID=$!
    local deadline=$(($(now_ms) + 10000 * ${E2E_SLOW:-1}))
    until [[ -n $(pactl list short source-outputs 2>/dev/null) ]]; do
        (($(now_ms) < deadline)) || fail "the recorder did not start"
        sleep 0.05
    done
}

stop_recording() {
    # What the sink has taken is still on its way to the recorder: wait for a further 0.3 s
    # of it (16-bit mono at 44100 Hz), however long a busy machine takes to deliver that.
    local want=$(($(stat -c %s "$REC_FILE") + 2 * 44100 * 3 / 10))
    local deadline=$(($(now_ms) + 15000 * ${E2E_SLOW:-1}))
    until (($(stat -c %s "$REC_FILE") >= want)); do
        (($(now_ms) < deadline)) || fail "the recorder stopped receiving sound"
        sleep 0.05
    done
    kill "$REC_PID" 2>/dev/null || true
    wait "$REC_PID" 2>/dev/null || true
    REC_PID=""
    if [[ -n ${E2E_ARTIFACTS:-} ]]; then
        mkdir -p "$E2E_ARTIFACTS"
        cp "$REC_FILE" "$E2E_ARTIFACTS/$(basename "$0" .sh)-$(basename "$REC_FILE")"
    fi
}

RAW=(-t raw -r 44100 -e signed -b 16 -c 1)

# Highest absolute sample of a recording, 0 to 1.
peak_of() {
    sox "${RAW[@]}" "$1" -n stat 2>&1 | sed -n 's/^Maximum amplitude: *//p'
}

# Seconds of sound in a recording: its 10 ms blocks whose peak is above $2
# (default 0.05; the music is quieter than the sound effects).
loud_seconds() {
    sox "${RAW[@]}" "$1" -t dat - | awk -v threshold="${2:-0.05}" '
        /^;/ { next }
        { v = $2 < 0 ? -$2 : $2; if (v > peak) peak = v
          if (++n == 441) { if (peak > threshold) loud++; peak = 0; n = 0 } }
        END { printf "%.2f\n", loud / 100 }'
}

# Seconds of the last stretch of sound in a recording: from its last loud block
# back to the first silence of more than 50 ms before it (the sounds pause
# for 30 ms at most; a sound played after another follows it by about 100 ms).
last_sound_seconds() {
    sox "${RAW[@]}" "$1" -t dat - | awk '
        /^;/ { next }
        { v = $2 < 0 ? -$2 : $2; if (v > peak) peak = v
          if (++n == 441) { loud[++b] = peak > 0.05; peak = 0; n = 0 } }
        END {
            i = b; while (i > 0 && !loud[i]) i--
            last = i; quiet = 0
            for (; i > 0; i--) {
                if (loud[i]) { first = i; quiet = 0 } else if (++quiet > 5) break
            }
            printf "%.2f\n", last ? (last - first + 1) / 100 : 0
        }'
}

above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
