#!/usr/bin/env bash
# Installs the build into a private prefix and checks it as a desktop would find it: the
# program folder with its module and links to the media, the media themselves in the data
# folder, the relative link that starts the game, the menu entry, metainfo and icons under one
# name, the manual page and the changelog. Then starts the menu entry's command from that prefix,
# clicks a letter, and checks that the sound was read through the program folder (the link
# resolved to the program) and that the run wrote nothing.
#
#   installed.sh CMAKE BUILD [BIN_DIR PROGRAM_DIR DATA_DIR]   (the build's layout, under the prefix)
set -euo pipefail
source "$(dirname "$0")/../e2e/xlib.sh"
trap cleanup EXIT
CMAKE=$1
BUILD=$2
BIN_DIR=${3:-bin}
PROGRAM_DIR=${4:-lib/zorvanti}
DATA_DIR=${5:-share/zorvanti}
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
APP_ID=org.zorvanti.Zorvanti

prefix=$E2E_TMP/prefix
"$CMAKE" --install "$BUILD" --prefix "$prefix" >"$E2E_TMP/install.log"
prefix=$(realpath "$prefix")

# A link of the layout: relative, and leading to the given place.
check_link() { # LINK TARGET
  [[ -L "$prefix/$1" ]] || fail "$1 is not a symlink"
  [[ $(readlink "$prefix/$1") != /* ]] || fail "$1 is an absolute link"
  [[ $(realpath "$prefix/$1") == "$prefix/$2" ]] || fail "$1 leads to $(realpath "$prefix/$1"), not $2"
}
link=$prefix/$BIN_DIR/zorvanti
program=$prefix/$PROGRAM_DIR/zorvanti
[[ -f "$program" && ! -L "$program" && -x "$program" ]] || fail "$PROGRAM_DIR/zorvanti is not an executable file"
check_link "$BIN_DIR/zorvanti" "$PROGRAM_DIR/zorvanti"

for dir in voice taustat; do
  [[ -d "$prefix/$DATA_DIR/$dir" && ! -L "$prefix/$DATA_DIR/$dir" ]] || fail "$DATA_DIR/$dir is not a folder"
  check_link "$PROGRAM_DIR/$dir" "$DATA_DIR/$dir"
  for f in "$SOURCE/$dir"/*; do
    cmp -s "$f" "$prefix/$DATA_DIR/$dir/${f##*/}" || fail "$dir/${f##*/} is not installed in $DATA_DIR"
  done
done

desktop=$prefix/share/applications/$APP_ID.desktop
metainfo=$prefix/share/metainfo/$APP_ID.metainfo.xml
[[ -f "$desktop" ]] || fail "no desktop entry"
[[ -f "$metainfo" ]] || fail "no metainfo"
grep -q "<id>$APP_ID</id>" "$metainfo" || fail "metainfo id is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" \
  || fail "metainfo does not launch $APP_ID.desktop"
icon=$(sed -n 's/^Icon=//p' "$desktop")
grep -q "<icon type=\"stock\">$icon</icon>" "$metainfo" || fail "metainfo icon is not the desktop entry's $icon"
sizes=0
for drawn in "$SOURCE"/data/icons/hicolor/*/apps/zorvanti.*; do
  size=$(basename "$(dirname "$(dirname "$drawn")")")
  cmp -s "$drawn" "$prefix/share/icons/hicolor/$size/apps/$icon.${drawn##*.}" \
    || fail "icon $size is not installed as $icon.${drawn##*.}"
  sizes=$((sizes + 1))
done
((sizes >= 2)) || fail "only $sizes icon sizes found in the source"
cmp -s "$SOURCE/LICENSE" "$prefix/share/doc/zorvanti/copyright" || fail "licence not installed"
zcat "$prefix/share/man/man6/zorvanti.6.gz" | cmp -s - "$SOURCE/data/zorvanti.6" || fail "manual page not installed"
zcat "$prefix/share/doc/zorvanti/changelog.gz" | cmp -s - "$SOURCE/data/changelog" || fail "changelog not installed"

# The menu's way in: the Exec line, without field codes, looked up on PATH.
need strace
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -ra command <<<"${exec_line//%[fFuUick]/}"
[[ $(PATH="$prefix/$BIN_DIR" command -v "${command[0]}") == "$link" ]] || fail "Exec=$exec_line does not find $BIN_DIR/zorvanti"

start_x
home=$E2E_TMP/home
mkdir -p "$home" "$E2E_TMP/runtime"
chmod 700 "$E2E_TMP/runtime"
touch "$E2E_TMP/before"
sleep 1 # the check below compares modification times to the second
env PATH="$prefix/$BIN_DIR:/usr/bin:/bin" HOME="$home" XDG_RUNTIME_DIR="$E2E_TMP/runtime" \
  SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 \
  strace -f -qq -e trace=%file -o "$E2E_TMP/trace" "${command[@]}" >"$E2E_TMP/game.log" 2>&1 &
traced=$!
E2E_PIDS+=($traced)
GAME_WIN=""
for _ in $(seq 150); do
  GAME_WIN=$(xdotool search --onlyvisible --name '^Zorvanti' 2>/dev/null | head -1) || true
  [[ -n "$GAME_WIN" ]] && break
  sleep 0.1
done
[[ -n "$GAME_WIN" ]] || { cat "$E2E_TMP/game.log"; fail "the window did not appear"; }
sleep 0.5
client_origin
click_key 0
sound="$prefix/$PROGRAM_DIR/voice/done.wav"
for _ in $(seq 50); do
  grep -q "\"$sound\", O_RDONLY.*= [0-9]" "$E2E_TMP/trace" && break
  sleep 0.1
done
grep -q "\"$sound\", O_RDONLY.*= [0-9]" "$E2E_TMP/trace" \
  || { grep -F done.wav "$E2E_TMP/trace" >&2 || true; fail "the click did not read $sound"; }
module="$prefix/$PROGRAM_DIR/libzorvanti-audio.so"
grep -q "\"$module\", O_RDONLY.*= [0-9]" "$E2E_TMP/trace" \
  || fail "the sound module was not loaded from the program folder"

xdotool windowfocus --sync "$GAME_WIN" 2>/dev/null || true
xdotool key F2
for _ in $(seq 50); do
  kill -0 "$traced" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$traced" 2>/dev/null || fail "F2 did not end the program"

written=$(find "$prefix" "$home" -newer "$E2E_TMP/before" -print)
[[ -z "$written" ]] || fail "the run wrote: $written"
echo "installed: all checks passed"
