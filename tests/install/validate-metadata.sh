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

# The developer is written as AppStream 1.0 writes it; older validators (0.16 on Debian 12) know
# the same information only as the top-level developer_name, which 1.0 rejects as deprecated. An
# older one checks a copy in its spelling, strictly in all else.
metainfo=$data/org.zorvanti.Zorvanti.metainfo.xml
version=$(appstreamcli --version | awk '{print $NF}')
if [[ $(printf '%s\n' 1.0 "$version" | sort -V | head -1) != 1.0 ]]; then
  old=$(mktemp -d)
  trap 'rm -rf "$old"' EXIT
  sed -e '/<developer id=/,/<\/developer>/{s|.*<name>\(.*\)</name>.*|  <developer_name>\1</developer_name>|p;d}' \
    "$metainfo" >"$old/${metainfo##*/}"
  grep -q '<developer_name>..*</developer_name>' "$old/${metainfo##*/}" \
    || { echo "no developer name for AppStream $version"; status=1; }
  metainfo=$old/${metainfo##*/}
fi
appstreamcli validate --no-net --strict "$metainfo" || status=1
if command -v man >/dev/null; then
  warnings=$(man --warnings -E UTF-8 -l "$data/zorvanti.6" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || { echo "$warnings"; status=1; }
fi
exit $status
