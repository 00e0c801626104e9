#!/usr/bin/env bash
# Runs a Windows program of the cross build under a private, headless Wine, passing its
# arguments, standard streams and exit status through. It is the build's emulator: ctest and the
# test discovery start every .exe through it.
#
#   wine-run.sh [--in STATE] PROGRAM.exe [ARGS...]
#   wine-run.sh --start STATE     makes a Wine for many runs and writes where it is into STATE
#   wine-run.sh --stop STATE      ends that Wine's server and removes it and STATE
#
# With --in and a Wine started by --start, the program runs there (a run then costs tens of
# milliseconds). Otherwise it gets a Wine of its own in a temporary folder, made for this run
# and removed after it (about 10 s). Either way nothing of the user's ~/.wine is used.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/wine.sh
source "$here/wine.sh"

fail() {
  echo "wine-run: $*" >&2
  exit 125
}

case "${1:-}" in
--start)
  state=${2:?--start needs the state file}
  dir=$(mktemp -d "${TMPDIR:-/tmp}/segcode-wine.XXXXXX") || fail "no temporary folder"
  if ! wine_create "$dir"; then
    rm -rf "$dir"
    fail "$wine_error"
  fi
  # The server outlives each program by up to a minute, so back-to-back tests do not each
  # start it again; --stop ends it. It and the services Wine starts with the first program
  # must not hold the caller's output open (ctest waits for that to close), so they are started
  # here, on /dev/null.
  wine_use "$dir"
  wine_server -p60 </dev/null >/dev/null 2>&1
  env -u DISPLAY wine wineboot </dev/null >/dev/null 2>&1
  echo "$dir" >"$state"
  exit 0
  ;;
--stop)
  state=${2:?--stop needs the state file}
  [ -f "$state" ] || exit 0
  dir=$(cat "$state")
  rm -f "$state"
  if [ -d "$dir/prefix" ]; then
    wine_use "$dir"
    wine_server -k 2>/dev/null
    wine_server -w 2>/dev/null
  fi
  case "$dir" in
  */segcode-wine.*) rm -rf "$dir" ;;
  esac
  exit 0
  ;;
--in)
  state=${2:?--in needs the state file}
  shift 2
  ;;
*) state='' ;;
esac
[ $# -ge 1 ] || fail "no program given"

if [ -n "$state" ] && [ -f "$state" ] && [ -d "$(cat "$state")/prefix" ]; then
  wine_use "$(cat "$state")"
  exec wine "$@"
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/segcode-wine.XXXXXX") || fail "no temporary folder"
cleanup() {
  wine_server -k 2>/dev/null
  wine_server -w 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
wine_create "$dir" || fail "$wine_error"
wine "$@"
