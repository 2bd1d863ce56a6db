#!/usr/bin/env bash
# Photos as cameras make them, chosen as the background by full path in the
# file dialog: phones' 12, 48 and 108 MP, a camera's 24 MP progressive and a
# photo taken upright (EXIF orientation 6). Each shows the top-left corner of
# the upright picture, soon after Return, and costs the game no more memory
# than the corner it shows. A forged header, a cut photo and a file that is no
# picture leave the picture as it was. The game prints nothing.
#
#   photos.sh PROGRAM MAKEPHOTO
#
# Time is judged by the game's own processor time between Return and the
# picture on the screen, which a loaded machine does not stretch; the time on
# the clock is told and only bounded loosely. With PHOTOS_FIGURES=FILE the
# figures are written there too.
set -euo pipefail
source "$(dirname "$0")/gamelib.sh"
GAME=$1
MAKEPHOTO=$2
start_x

# Parts of the corner that nothing of the game covers (as in background.sh).
UNCOVERED=(0,0,15,300 360,0,38,60 430,270,50,30)
MIB=1024

# Made at once, in parallel; each reference is the corner as it should show.
step "photos made"
PHOTOS="$E2E_TMP/kuvat"
mkdir -p "$PHOTOS"
MAKERS=()
make_photo() { "$MAKEPHOTO" "$@" & MAKERS+=($!); }
make_photo "$PHOTOS/puhelin-12mp.jpg" 4000 3000 reference="$PHOTOS/upright.png"
make_photo "$PHOTOS/kamera-24mp.jpg" 6000 4000 progressive
make_photo "$PHOTOS/puhelin-48mp.jpg" 8000 6000
make_photo "$PHOTOS/puhelin-108mp.jpg" 12000 9000
make_photo "$PHOTOS/pysty.jpg" 4000 3000 orientation=6
make_photo "$PHOTOS/pysty-108mp.jpg" 12000 9000 orientation=6
make_photo "$PHOTOS/pieni.jpg" 16 16 grain=0
for maker in "${MAKERS[@]}"; do wait "$maker" || fail "makephoto failed"; done
for made in puhelin-12mp kamera-24mp puhelin-48mp puhelin-108mp pysty pysty-108mp pieni; do
    [[ -s $PHOTOS/$made.jpg ]] || fail "$made.jpg was not made"
done
[[ $(identify -format '%wx%h' "$PHOTOS/pysty.jpg") == 4000x3000 ]] || fail "pysty.jpg is not stored lying"
# A header claiming 60000 x 60000 over the data of 16 x 16; a photo cut before
# the rows that show; text.
frame=$(LC_ALL=C grep -m1 -obUaP '\xff\xc0' "$PHOTOS/pieni.jpg" | cut -d: -f1)
[[ -n $frame ]] || fail "no frame header in pieni.jpg"
cp "$PHOTOS/pieni.jpg" "$PHOTOS/valhe.jpg"
printf '\xea\x60\xea\x60' | dd of="$PHOTOS/valhe.jpg" bs=1 seek=$((frame + 5)) conv=notrunc status=none
head -c 60000 "$PHOTOS/puhelin-12mp.jpg" >"$PHOTOS/kesken.jpg"
echo "Tämä ei ole kuva." >"$PHOTOS/teksti.jpg"
small="$(dirname "$GAME")/taustat/metsa.jpg"
[[ $(identify -format '%wx%h' "$small") == 480x300 ]] || fail "$small is not 480 x 300"

# Memory of the game in KiB: its resident set now, and its peak since it was
# last started over (or since the game started, where the system does not let
# it be started over).
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status"; }
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status"; }
reset_peak() { echo 5 >"/proc/$GAME_PID/clear_refs" 2>/dev/null || true; }
# Processor time of the game so far, in milliseconds.
cpu_ms() {
    local ticks
    ticks=$(sed 's/.*) //' "/proc/$GAME_PID/stat" | awk '{ print $12 + $13 }')
    echo $((ticks * 1000 / $(getconf CLK_TCK)))
}

# Whether the uncovered parts of $SHOT are the picture $1 (its top-left corner).
# Compared in means of 8 x 8 pixels, which JPEG keeps where it loses a photo's grain.
difference_at() { # PICTURE AREA: the RMSE of the area between the screen and the picture
    local x y w h
    IFS=, read -r x y w h <<<"$2"
    convert "$SHOT" -crop "${w}x${h}+$x+$y" +repage -scale 12.5% "$E2E_TMP/seen.ppm"
    convert "$1" -crop "${w}x${h}+$x+$y" +repage -scale 12.5% "$E2E_TMP/file.ppm"
    compare -metric RMSE "$E2E_TMP/seen.ppm" "$E2E_TMP/file.ppm" null: 2>&1 | sed -n 's/.*(\(.*\))/\1/p'
}
shows() {
    local area difference
    for area in "${UNCOVERED[@]}"; do
        difference=$(difference_at "$1" "$area")
        [[ -n $difference ]] && above 0.03 "$difference" || return 1
    done
}

# Chooses picture $1 in the file dialog, typing its full path; sets RETURN_MS
# and RETURN_CPU_MS when Return is pressed.
choose() {
    pick_picture
    DIALOG=$(wait_window '^Avaa$')
    focus "$DIALOG"
    xdotool type --delay 15 "$1"
    RETURN_CPU_MS=$(cpu_ms)
    RETURN_MS=$(now_ms)
    xdotool key Return
}

# Chooses picture $1 and waits up to $2 seconds for its corner $3 to show; sets
# SHOWN_MS (Return to the end of the screenshot that showed it), SHOWN_AFTER_MS
# (to its start: the corner came between the two) and SHOWN_CPU_MS.
choose_and_wait() {
    local taken
    choose "$1"
    local deadline=$((RETURN_MS + $2 * 1000))
    while :; do
        taken=$(now_ms)
        snap
        if shows "$3"; then
            SHOWN_CPU_MS=$(($(cpu_ms) - RETURN_CPU_MS))
            SHOWN_MS=$(($(now_ms) - RETURN_MS))
            SHOWN_AFTER_MS=$((taken - RETURN_MS))
            return 0
        fi
        ((taken < deadline)) ||
            fail "$(basename "$1") did not show within $2 s (difference $(difference_at "$3" "${UNCOVERED[0]}"))"
    done
}

figures() {
    echo "$*"
    if [[ -n ${PHOTOS_FIGURES:-} ]]; then echo "$*" >>"$PHOTOS_FIGURES"; fi
}

step "start"
open_game "$GAME"
barrier

step "a small picture"
choose_and_wait "$small" 30 "$small"
barrier
SMALL_RSS=$(rss_kib)
figures "small picture (480 x 300): RSS $((SMALL_RSS / MIB)) MiB"

# photo, its CPU bound in ms and the peak bound in MiB
check_photo() {
    local photo=$1 cpu_bound=$2 name peak rss
    name=$(basename "$photo" .jpg)
    step "$name"
    reset_peak
    choose_and_wait "$photo" 30 "$PHOTOS/upright.png"
    peak=$(peak_kib)
    barrier
    rss=$(rss_kib)
    figures "$name: Return to shown ${SHOWN_AFTER_MS}-${SHOWN_MS} ms on the clock, ${SHOWN_CPU_MS} ms of processor time;" \
        "peak $((peak / MIB)) MiB, RSS after $((rss / MIB)) MiB (small picture: $((SMALL_RSS / MIB)) MiB)"
    cp "$SHOT" "$E2E_TMP/$name.miff"
    if [[ -n ${E2E_ARTIFACTS:-} ]]; then
        mkdir -p "$E2E_ARTIFACTS"
        convert "$SHOT" "$E2E_ARTIFACTS/photos-$name.png"
    fi
    ((SHOWN_CPU_MS < cpu_bound)) || fail "$name took $SHOWN_CPU_MS ms of processor time (bound $cpu_bound)"
    # The clock only loosely: a loaded machine stretches it, a decoder that reads
    # the whole photo would not come near.
    ((SHOWN_MS < 10 * cpu_bound)) || fail "$name showed $SHOWN_MS ms after Return"
    # AddressSanitizer holds freed memory back in its quarantine and keeps its shadow of all it
    # has handed out, so the game's memory is told by the normal build only.
    if [[ -z ${ASAN_OPTIONS:-} ]]; then
        ((peak < 300 * MIB)) || fail "$name: the game's peak was $((peak / MIB)) MiB"
        ((rss <= SMALL_RSS + 10 * MIB)) ||
            fail "$name: the game keeps $((rss / MIB)) MiB, $(((rss - SMALL_RSS) / MIB)) MiB more than with a small picture"
    fi
    # Back to the small picture, so that the next photo's arrival shows.
    step "$name, then the small picture again"
    choose_and_wait "$small" 30 "$small"
    barrier
    SMALL_RSS=$(rss_kib)
}

check_photo "$PHOTOS/puhelin-12mp.jpg" 500
check_photo "$PHOTOS/kamera-24mp.jpg" 1500
check_photo "$PHOTOS/puhelin-48mp.jpg" 500
check_photo "$PHOTOS/puhelin-108mp.jpg" 500
check_photo "$PHOTOS/pysty.jpg" 500
# The rows of its upright corner are the last ones stored: all above are entropy-decoded.
check_photo "$PHOTOS/pysty-108mp.jpg" 500

# The bar along the top of the upright picture is white, the one down its left black.
near_white() { local a; read -ra a <<<"$1"; ((a[0] > 235 && a[1] > 235 && a[2] > 235)); }
near_black() { local a; read -ra a <<<"$1"; ((a[0] < 30 && a[1] < 30 && a[2] < 30)); }
for name in pysty pysty-108mp; do
    measure "$E2E_TMP/$name.miff" "rgb:40,4,200,14" "rgb:2,40,10,200"
    near_white "${M[0]}" && near_black "${M[1]}" || fail "$name is not upright: top ${M[0]}, left ${M[1]}"
done

for bad in valhe kesken teksti; do
    step "$bad.jpg leaves the picture as it was"
    choose "$PHOTOS/$bad.jpg"
    wait_window_gone "$DIALOG"
    barrier
    shows "$small" || fail "$bad.jpg changed the picture"
done

game_keys F2
wait_game_end "F2 did not end the program"
[[ ! -s $E2E_TMP/game.log ]] || fail "the game printed: $(head -c 2000 "$E2E_TMP/game.log")"
echo "photos: all checks passed in $(elapsed) s"
