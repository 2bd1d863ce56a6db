#!/usr/bin/env bash
# The real program at twice the scale on an X server: twice the size, the
# controls at the places of the design in logical pixels, lines filling whole
# logical pixels, text drawn sharp and the picture smoothly enlarged.
set -euo pipefail
source "$(dirname "$0")/xlib.sh"
trap cleanup EXIT
GAME=$1
PICTURE=$2
S=2

start_x 1600x1200
export QT_SCALE_FACTOR=$S SDL_AUDIODRIVER=dummy
start_game "$GAME"
window_origin

shot="$E2E_TMP/scaled.png"
screenshot "$shot"

# Mean grey of a one-row strip at the given client row: below 0.2 is a rule.
row_dark() { # client-row screen-top
  convert "$shot" -crop "$((700 * S))x1+$((WIN_X + 4))+$(($2 + $1))" +repage -colorspace gray \
    -format '%[fx:mean<0.2?1:0]' info:
}
top=""
for y in $(seq 0 $((80 * S))); do
  if [[ $(row_dark $((384 * S)) $((WIN_Y + y))) == 1 ]]; then top=$((WIN_Y + y)); break; fi
done
[[ -n "$top" ]] || fail "no rule line found near client row $((384 * S))"
left=$WIN_X
echo "client area at $left,$top"

geometry=$(xwininfo -id "$GAME_WIN" | awk '/Width/{w=$2} /Height/{h=$2} END{print w"x"h}')
[[ "${geometry%x*}" == $((705 * S)) ]] || fail "window width is ${geometry%x*}, not $((705 * S))"
client_height=$(( ${geometry#*x} - (top - WIN_Y) ))
[[ $client_height == $((434 * S)) ]] || fail "client height is $client_height, not $((434 * S))"

# Each rule fills its logical row: two device rows, white on either side.
for rule in 384 424; do
  for y in $((rule * S)) $((rule * S + 1)); do
    [[ $(row_dark "$y" "$top") == 1 ]] || fail "rule $rule does not cover device row $y"
  done
  for y in $((rule * S - 1)) $((rule * S + S)); do
    [[ $(row_dark "$y" "$top") == 0 ]] || fail "rule $rule spills onto device row $y"
  done
done

expect() { # x y dark|white what
  read -r r g b < <(pixel "$shot" $((left + $1)) $((top + $2)))
  if [[ $3 == dark ]]; then
    (( r + g + b < 200 )) || fail "$4: device pixel ($1,$2) is $r $g $b, not dark"
  else
    (( r > 240 && g > 240 && b > 240 )) || fail "$4: device pixel ($1,$2) is $r $g $b, not white"
  fi
}
# The keys at 12 + 24 i, 392 logical, with edges one logical pixel thick.
for i in 0 13 27; do
  x=$(( (12 + 24 * i) * S ))
  expect $((x + 4 * S)) $((392 * S)) dark "key $i top edge"
  expect $((x + 4 * S)) $((392 * S + 1)) dark "key $i top edge, second row"
  expect $((x + 4 * S)) $((392 * S + 2)) white "key $i below its top edge"
  expect "$x" $((400 * S)) dark "key $i left edge"
  expect $((x + 1)) $((400 * S)) dark "key $i left edge, second column"
  expect $((x - 1)) $((400 * S)) white "key $i left of its edge"
done
# The ground, the rope and the post's foot at their logical places.
expect $((500 * S)) $((356 * S)) dark "ground line top"
expect $((500 * S)) $((364 * S - 1)) dark "ground line bottom"
expect $((416 * S)) $((100 * S)) dark "rope"
expect $((415 * S)) $((100 * S)) dark "rope, left pixel"
expect $((417 * S + 1)) $((100 * S)) dark "rope, right pixel"

# Text drawn at the scale has sharp edges: few grey pixels for each dark one.
# An enlarged bitmap of the same text would have about as many grey as dark.
sharpness() { # x y w h, logical
  gray_levels "$shot" -crop "$(($3 * S))x$(($4 * S))+$((left + $1 * S))+$((top + $2 * S))" +repage |
    awk '{ if ($1 < 80) d++; else if ($1 < 200) m++ } END { printf "%d\n", (d ? 100 * m / d : 999) }'
}
for caption in "24 232 65 25 Pelit" "104 232 57 25 Voitot" "12 392 21 21 key-A"; do
  read -r x y w h name <<<"$caption"
  grey=$(sharpness "$x" "$y" "$w" "$h")
  (( grey < 50 )) || fail "the text of $name is blurred: $grey grey pixels for 100 dark"
done

# The picture is enlarged smoothly: many more colours than the picture has,
# where a blocky enlargement would have none new. The sun, clear of controls.
original=$(convert "$PICTURE" -crop 120x120+260+20 +repage -format '%k' info:)
enlarged=$(convert "$shot" -crop "$((120 * S))x$((120 * S))+$((left + 260 * S))+$((top + 20 * S))" +repage \
           -format '%k' info:)
(( enlarged * 2 > original * 3 )) || fail "the picture is not smoothly enlarged ($enlarged colours from $original)"

echo "scaled: all checks passed"
