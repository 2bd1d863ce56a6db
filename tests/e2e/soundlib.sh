# Listening helpers for the checks of the sound server's comings and goings; source after
# gamelib.sh.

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
