#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo as the desktop's own validators see them, and
# the manual page as man sees it; a warning fails too, not only an error.
set -euo pipefail
data=$1
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

status=0
out=$(desktop-file-validate "$data/org.zorvanti.Zorvanti.desktop" 2>&1) || status=1
echo "$out"
if grep -Eq ': (error|warning):' <<<"$out"; then status=1; fi

appstreamcli validate --no-net --strict "$data/org.zorvanti.Zorvanti.metainfo.xml" || status=1
if command -v man >/dev/null; then
  warnings=$(man --warnings -E UTF-8 -l "$data/zorvanti.6" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || { echo "$warnings"; status=1; }
fi
exit $status
