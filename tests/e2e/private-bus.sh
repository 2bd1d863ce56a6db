# Sourced first by the scripts that read the game through AT-SPI with Python.
# Outside the private session bus, skips (77) when a tool is missing and runs
# the script again inside a bus of its own, which ends with it; inside, returns.
#   source private-bus.sh "$0" "$@"
if [[ "${3:-}" != --inside ]]; then
  for tool in dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
  exec dbus-run-session -- "$1" "$2" --inside
fi
