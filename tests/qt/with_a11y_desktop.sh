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
# shellcheck source-path=SCRIPTDIR source=../lib/check.sh
source "$here/../lib/check.sh"

if [ $# -lt 1 ]; then
  echo "usage: $0 PROGRAM [ARGUMENT...]" >&2
  exit 2
fi

make_work segcode-a11y
xvfb_pid=''
stop_programs() {
  a11y_bus_stop
  stop "$xvfb_pid"
  wait 2>/dev/null
}
at_exit stop_programs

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
