# Listening helpers for the checks that hear the game: levels, clicks heard, a short piece, the
# recorder's clock and the game's CPU; source after gamelib.sh.

# The synthesiser plays softly: its notes peak at about 0.01 to 0.08; a click sound at 0.2
# and more, so it stands out over the music.
MUSIC_LEVEL=0.004
CLICK_LEVEL=0.2

# Waits up to $3 seconds for a peak above $2 in the recording $1, from byte $4 on (default 0);
# prints how long it took.
wait_peak() {
    local started deadline peak
    started=$(now_ms)
    deadline=$((started + $3 * 1000))
    while (($(now_ms) < deadline)); do
        if [[ -s $1 ]] && (($(stat -c %s "$1") > ${4:-0})); then
            peak=$(tail -c +$((${4:-0} + 1)) "$1" | sox "${RAW[@]}" - -n stat 2>&1 |
                sed -n 's/^Maximum amplitude: *//p')
            if [[ -n $peak ]] && above "$peak" "$2"; then
                echo "$(($(now_ms) - started))"
                return 0
            fi
        fi
        sleep 0.1
    done
    return 1
}

# Clicks the key of letter $1 while the recording $2 runs and waits for the click's sound in
# what is recorded after the click; prints how long it took.
click_heard() {
    local from
    from=$(stat -c %s "$2")
    click_key "$(key_index "$1")"
    wait_peak "$2" "$CLICK_LEVEL" 10 "$from"
}

# Clicks the key of letter $1 and prints how many milliseconds passed until the game showed
# the key as used.
click_answered() {
    local i started
    i=$(key_index "$1")
    started=$(now_ms)
    click_key "$i"
    until_shot 20 key_used "$i" || fail "the click on $1 was not answered (keys ${KEY_STATE[*]})"
    echo "$(($(now_ms) - started))"
}

key_used() {
    keys_of "$SHOT"
    [[ ${KEY_STATE[$1]} == grey ]]
}

# Fails when the program printed anything.
no_output() {
    if [[ -s $E2E_TMP/game.log ]]; then
        cat "$E2E_TMP/game.log" >&2
        fail "the program printed $(wc -l <"$E2E_TMP/game.log") lines"
    fi
}

# CPU time of the game's threads in milliseconds, from the scheduler's account in
# nanoseconds: utime and stime count whole 10 ms ticks, so a millisecond of work
# that straddles a tick would count as ten.
cpu_ms() {
    cat "/proc/$GAME_PID/task/"*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%d\n", ns / 1e6 }'
}

# A piece of one organ note held for a second (500 ticks a beat at 500000 microseconds a beat:
# a tick is a millisecond), to the standard output.
one_second_piece() {
    printf 'MThd\0\0\0\6\0\0\0\1\1\364MTrk\0\0\0\37'
    printf '\0\377\121\3\7\241\40'   # tempo
    printf '\0\300\23'                # organ
    printf '\0\260\133\0\0\260\135\0'  # no reverb, no chorus
    printf '\0\220\74\144'             # note on
    printf '\207\150\200\74\0'         # a thousand ticks on, note off
    printf '\0\377\57\0'              # end of track
}

# Waits until the recording $1 holds $2 seconds more than it did at the call: the recorder's
# own clock, however slowly a busy machine delivers.
record_seconds() {
    local want deadline=$(($(now_ms) + 15000 + ${2%.*} * 3000))
    want=$(($(stat -c %s "$1") + $(awk -v s="$2" 'BEGIN { printf "%d", s * 88200 }')))
    until (($(stat -c %s "$1") >= want)); do
        (($(now_ms) < deadline)) || fail "the recorder stopped receiving sound"
        sleep 0.05
    done
}

# Peak of a recording from $2 seconds on.
peak_from() {
    sox "${RAW[@]}" "$1" -n trim "$2" stat 2>&1 | sed -n 's/^Maximum amplitude: *//p'
}

# Seconds of the recording $1 (16-bit mono at 44100 Hz).
recorded_seconds() {
    awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.2f\n", b / 88200 }'
}

# Seconds from the start of the recording $1 to the end of its last 10 ms block above $2
# (default MUSIC_LEVEL).
last_loud_seconds() {
    sox "${RAW[@]}" "$1" -t dat - | awk -v threshold="${2:-$MUSIC_LEVEL}" '
        /^;/ { next }
        { v = $2 < 0 ? -$2 : $2; if (v > peak) peak = v
          if (++n == 441) { b++; if (peak > threshold) last = b; peak = 0; n = 0 } }
        END { printf "%.2f\n", last / 100 }'
}
