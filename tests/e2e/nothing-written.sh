#!/usr/bin/env bash
# A whole session of the real program writes nothing: letters clicked, a new
# word, the menus, the picture, colour and music dialogs opened and cancelled,
# the About dialog, then F2. The home folder, the program folder (a copy of the
# built program with its media) and the working folder are compared, file by
# file, before and after. The program must also end cleanly, which in a
# sanitizer build means without a report.
set -euo pipefail
source "$(dirname "$0")/xlib.sh"
trap cleanup EXIT
GAME=$1
need sha256sum convert

session=$E2E_TMP/session
mkdir -p "$session/home" "$session/program" "$session/work"
cp "$GAME" "$session/program/"
cp -rL "$(dirname "$GAME")/voice" "$(dirname "$GAME")/taustat" "$session/program/" # the media, not links

# Type, mode, owner, size, change and modification times and contents of every node.
snapshot() {
  (cd "$session" && find . -printf '%y %m %U %s %C@ %T@ %p -> %l\n' | LC_ALL=C sort &&
    find . -type f -exec sha256sum {} + | LC_ALL=C sort -k2)
}

start_x
snapshot >"$E2E_TMP/before"
# Every per-user folder a library might write to lies in the fresh home.
export HOME=$session/home
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
cd "$session/work"
start_game "$session/program/zorvanti"
window_origin

focus() { xdotool windowfocus --sync "$1" 2>/dev/null || true; }
key() { focus "$GAME_WIN"; xdotool key "$@"; sleep 0.4; }
# Visible top-level windows of the game other than the main window.
dialogs() { xdotool search --all --pid "$GAME_PID" --onlyvisible --name '.' 2>/dev/null | grep -vx "$GAME_WIN" || true; }
# Waits for a dialog, answers it with the keys given (Escape cancels it) and
# waits until it is gone.
answer_dialog() {
  local what=$1 dialog=""
  shift
  for _ in $(seq 50); do
    dialog=$(dialogs | head -1)
    [[ -n "$dialog" ]] && break
    sleep 0.1
  done
  [[ -n "$dialog" ]] || fail "the $what dialog did not open"
  # Keys go to the dialog only once it holds the input focus, however long that takes.
  for _ in $(seq 100); do
    focus "$dialog"
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$dialog" ]] && break
    sleep 0.1
  done
  [[ $(xdotool getwindowfocus 2>/dev/null) == "$dialog" ]] || fail "the $what dialog did not take the focus"
  "$@"
  for _ in $(seq 50); do
    [[ -z "$(dialogs)" ]] && return 0
    sleep 0.1
  done
  fail "the $what dialog did not close"
}
# Opens "Asetukset" by a click on the menu bar, then walks the menu by keys.
menu() {
  focus "$GAME_WIN"
  xdotool mousemove --window "$GAME_WIN" 30 10 click 1
  sleep 0.4
  xdotool key "$@"
  sleep 0.2
}

# The client area lies below the menu bar: find it by the rule on its row 384.
shot=$E2E_TMP/start.png
screenshot "$shot"
top=""
for y in $(seq 0 80); do
  row=$((WIN_Y + y + 384))
  dark=$(convert "$shot" -crop "700x1+$((WIN_X + 2))+$row" +repage -colorspace gray -format '%[fx:mean<0.2?1:0]' info:)
  if [[ "$dark" == 1 ]]; then top=$((y)); break; fi
done
[[ -n "$top" ]] || fail "no rule line found on client row 384"
keys() { convert "$1" -crop "680x22+$((WIN_X + 10))+$((WIN_Y + top + 392))" +repage -format '%#' info:; }
before_keys=$(keys "$shot")

# Letters A, E, I, K, S: a used key turns grey.
for i in 0 4 8 10 18; do
  xdotool mousemove --window "$GAME_WIN" $((12 + 24 * i + 11)) $((top + 403)) click 1
  sleep 0.3
done
# Waits up to 15 s until the measure $1 of a fresh screenshot differs from $2.
wait_changed() {
  local measure=$1 before=$2 shot=$E2E_TMP/changed.png
  for _ in $(seq 75); do
    screenshot "$shot"
    [[ $("$measure" "$shot") != "$before" ]] && return 0
    sleep 0.2
  done
  return 1
}
wait_changed keys "$before_keys" || fail "the letter clicks changed nothing"

cancel() { xdotool key Escape; }
# The open-file dialog starts with its file name box focused.
choose() { xdotool type --delay 30 "$1"; sleep 0.2; xdotool key Return; }

key F1
menu Down Right Return            # Tausta > Kuva
answer_dialog picture cancel
menu Down Right Return
answer_dialog picture choose meri.jpg
# Below the word and left of the gallows only the picture shows.
scenery() { convert "$1" -crop "280x100+$((WIN_X + 20))+$((WIN_Y + top + 260))" +repage -format '%#' info:; }
wait_changed scenery "$(scenery "$shot")" || fail "the chosen picture did not show"
menu Down Right Down Return       # Tausta > Väri
answer_dialog colour cancel
menu Down Down Down Down Right Return   # Taustamusiikki > Valitse
answer_dialog music cancel
menu Down Down Down Down Right Return
answer_dialog music choose tuikitahtonen.mid
menu Down Down Right Down Return  # Aikarajoitus > Pois
key F12
answer_dialog About cancel
menu Down Down Down Down Right Down Return   # Taustamusiikki > Pois
key F1
key F2

wait_game_gone 10
status=0
wait "$GAME_PID" || status=$?
((status == 0)) || { grep -v '^ALSA lib' "$E2E_TMP/game.log" >&2 || true; fail "the program ended with status $status"; }

snapshot >"$E2E_TMP/after"
if ! diff -u "$E2E_TMP/before" "$E2E_TMP/after" >"$E2E_TMP/diff"; then
  cat "$E2E_TMP/diff" >&2
  fail "the session wrote to the home, program or working folder"
fi
echo "nothing-written: the session left every folder as it was"
