#!/usr/bin/env bash
# Runs a test program the way a screen reader meets the real program: in a private X server, with
# a private session bus and AT-SPI bus, and Qt's accessibility switched on as a screen reader
# switches it on. Qt reports accessibility events only then, on no other platform plugin.
#
# Usage: with_a11y_desktop.sh PROGRAM [ARGUMENT...]
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=../../scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
# shellcheck source-path=SCRIPTDIR source=../../scripts/a11y_bus.sh
source "$here/../../scripts/a11y_bus.sh"

if [ $# -lt 1 ]; then
  echo "usage: $0 PROGRAM [ARGUMENT...]" >&2
  exit 2
fi

work=$(mktemp -d)
xvfb_pid=''
cleanup() {
  a11y_bus_stop
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; fi
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if ! xvfb_start "$work"; then
  echo "X server: $xvfb_error" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
if ! a11y_bus_start "$work"; then
  echo "accessibility bus: $a11y_bus_error" >&2
  cat "$work/a11y-bus.log" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset WAYLAND_DISPLAY
"$@"
