#!/usr/bin/env bash
# Runs a Windows test program that makes windows: Wine 8 makes no window without a display, so
# the program gets a private Wine set up as the end-to-end test's and a private X server, and
# its exit status is passed through.
#
# Usage: with_desktop.sh PROGRAM.exe [ARGS...]
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
# shellcheck source=../../scripts/wine.sh
source "$here/../../scripts/wine.sh"
# shellcheck source=../../scripts/wine-desktop.sh
source "$here/../../scripts/wine-desktop.sh"
# shellcheck source=../lib/check.sh
source "$here/../lib/check.sh"

make_work segcode-desktop
xvfb_pid=''
# The Wine server of the private prefix goes before the X server its programs draw on.
stop_programs() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wine_server -k 2>/dev/null
    wine_server -w 2>/dev/null
  fi
  stop "$xvfb_pid"
  wait 2>/dev/null
}
at_exit stop_programs

mkdir "$work/wine" "$work/x"
if ! wine_desktop_create "$work/wine"; then
  echo "with_desktop: the Wine prefix could not be made: $wine_error" >&2
  exit 125
fi
if ! xvfb_start "$work/x"; then
  echo "with_desktop: the X server did not start: $xvfb_error" >&2
  exit 125
fi
export LC_ALL=C.UTF-8
wine "$@"
