#!/usr/bin/env bash
# End-to-end test of segcode on Wayland: runs a headless weston of its own, starts the real
# program there natively and reads from the protocol log what the window tells the compositor:
# its title, the app id of its desktop entry, and a size the user cannot change. Then the
# compositor asks the window to close (xdg_toplevel.close, what a desktop's close button sends)
# and the program must end with status 0.
#
# The same once more on an output of scale 2, where the window must draw itself at twice the size.
#
# Usage: wayland.sh PROGRAM WESTON-CONTROL-MODULE QT-VERSION
set -uo pipefail
# shellcheck source-path=SCRIPTDIR source=../../scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
# shellcheck source-path=SCRIPTDIR source=../../scripts/weston.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/weston.sh"
# shellcheck source-path=SCRIPTDIR source=../lib/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/check.sh"

if [ $# -ne 3 ]; then
  echo "usage: $0 PROGRAM WESTON-CONTROL-MODULE QT-VERSION" >&2
  exit 2
fi
program=$1
qt_version=$3
# weston takes a module name without a slash as one of its own.
control_module=$(realpath "$2")

export LC_ALL=C.UTF-8
readonly title='Kelmora  qel专版'
readonly app_id='io.github.segcode.segcode'
readonly client_area='452, 203'

# fixed_size WIDTH HEIGHT: the minimum and maximum size the window must ask for, given its window
# geometry's size.
fixed_size() {
  if [[ $qt_version == 6.4.* ]]; then echo "$client_area"; else echo "$1, $2"; fi
}
make_work segcode-wayland
weston_pid=''
app_pid=''
stop_programs() {
  stop "$app_pid" "$weston_pid"
  wait 2>/dev/null
}
at_exit stop_programs
# The program's, weston's and the protocol logs, when a check failed.
show_logs() {
  local log
  for log in "$work"/*.log; do
    show_log "$log" 40
  done
}
on_failure show_logs

# --- The compositor ----------------------------------------------------------------------------
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE QT_QPA_PLATFORM
readonly socket=segcode-e2e
weston_start "$work" "$socket" --no-config --modules="$control_module" ||
  abort "weston started: $weston_error"
echo "weston on $socket"

# --- Reading the protocol log ------------------------------------------------------------------
# WAYLAND_DEBUG=1 makes the client library log every request (marked ->) and event. Objects are
# written interface@id by libwayland 1.21 (Debian 12) and interface#id by later ones, which may
# also name the queue in braces; both are read here.
toplevel_id() {
  grep -o 'get_toplevel(new id xdg_toplevel[@#][0-9]*)' "$1" | head -n 1 | grep -o '[0-9]*)$' |
    tr -d ')'
}
# The arguments of the last request of the given name to the toplevel.
last_request() {
  grep -E -- "-> xdg_toplevel[@#]$2\.$3\(" "$1" | tail -n 1 | sed -E "s/.*\.$3\((.*)\)$/\1/"
}
received_close() {
  grep -E -v -- '->' "$1" | grep -Eq "xdg_toplevel[@#]$2\.close\(\)"
}

# Starts the program with the given environment and waits until its window is on screen: the
# compositor's first configure acknowledged and a buffer attached. Sets app_pid and id.
start_program() {
  local log=$1
  shift
  env "$@" WAYLAND_DEBUG=1 "$program" >"$work/app.log" 2>"$log" &
  app_pid=$!
  deadline=$(($(now_ms) + 15000))
  id=''
  while :; do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid"
      fail "program still running after its start: status $?"
      app_pid=''
      return 1
    fi
    [ -n "$id" ] || id=$(toplevel_id "$log")
    if [ -n "$id" ] && grep -Eq -- '-> xdg_surface[@#][0-9]+\.ack_configure' "$log" &&
      grep -Eq -- '-> wl_surface[@#][0-9]+\.attach\(wl_buffer' "$log"; then
      return 0
    fi
    [ "$(now_ms)" -lt "$deadline" ] || break
    sleep 0.05
  done
  fail "window shown within 15 s"
  return 1
}

# Asks every window to close through the weston module, and expects the program to end with
# status 0 within 10 s, having received the request.
close_program() {
  local what=$1 log=$2 status
  weston_command close
  deadline=$(($(now_ms) + 10000))
  while kill -0 "$app_pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do
    sleep 0.05
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    fail "$what: program ends within 10 s of the compositor's close request"
    # Not left behind for the clean-up's wait, which would then wait for it forever.
    kill -9 "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=''
    return 1
  fi
  wait "$app_pid"
  status=$?
  app_pid=''
  if received_close "$log" "$id" && [ "$status" -eq 0 ]; then
    pass "$what: the compositor's close request ends the program with status 0"
  else
    fail "$what: the compositor's close request ends the program with status 0: status $status," \
      "close $(received_close "$log" "$id" && echo received || echo 'never received')"
  fi
}

# --- On Wayland, chosen by the user ------------------------------------------------------------
log=$work/protocol.log
start_program "$log" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" || abort
# Qt draws the title bar and the frame itself, so the window's geometry is larger than the client
# area; it must still hold the 452 x 203 of the client area.
geometry=$(grep -E -- '-> xdg_surface[@#][0-9]+\.set_window_geometry\(' "$log" | tail -n 1 |
  sed -E 's/.*\((.*)\)$/\1/')
IFS=', ' read -r _ _ width height <<<"$geometry"
if [ -n "${height:-}" ] && [ "$width" -ge 452 ] && [ "$height" -ge 203 ]; then
  pass "window geometry $width x $height holds the client area"
else
  fail "window geometry holds the client area: got '${geometry:-none}'"
fi
# The fixed size, as the minimum and the maximum alike. xdg-shell counts these in the window's
# geometry, the frame Qt draws included, and so does Debian 13's Qt 6.8; Qt 6.4 sends the client
# area.
size=$(fixed_size "$width" "$height")
# request | what the window must have told the compositor
requests=(
  "set_title|\"$title\""
  "set_app_id|\"$app_id\""
  "set_min_size|$size"
  "set_max_size|$size"
)
for entry in "${requests[@]}"; do
  IFS='|' read -r request wanted <<<"$entry"
  got=$(last_request "$log" "$id" "$request")
  expect "$request($wanted)" "$wanted" "${got:-no such request}"
done
close_program "QT_QPA_PLATFORM=wayland" "$log"

# --- Qt left to choose, beside an X display that is not there ------------------------------------
# As in a Wayland session whose X server has gone: the window must come up on Wayland.
dead=$((100 + $$ % 500))
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done
log=$work/protocol-default.log
if start_program "$log" WAYLAND_DISPLAY="$socket" DISPLAY=":$dead"; then
  pass "Qt left to choose, with DISPLAY=:$dead dead: the window opens on Wayland"
  close_program "Qt left to choose" "$log"
fi

# --- On a HiDPI output -------------------------------------------------------------------------
# The compositor says its output has two device pixels to a pixel. The window keeps its size in
# the compositor's pixels and draws itself at twice that, marking its buffer as scale 2: sharp,
# not a 1x buffer the compositor has to scale up.
kill "$weston_pid" 2>/dev/null
wait "$weston_pid" 2>/dev/null
readonly socket2x=segcode-e2e-2x
weston_start "$work" "$socket2x" --no-config --scale=2 --modules="$control_module" ||
  abort "weston at scale 2 started: $weston_error"
log=$work/protocol-2x.log
if start_program "$log" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket2x"; then
  # The toplevel's xdg_surface, its wl_surface, and the buffer last attached to that.
  xdg_surface=$(grep -oE "xdg_surface[@#][0-9]+\.get_toplevel\(new id xdg_toplevel[@#]$id\)" \
    "$log" | head -n 1 | grep -oE '^xdg_surface[@#][0-9]+' | grep -oE '[0-9]+$')
  surface=$(grep -oE "get_xdg_surface\(new id xdg_surface[@#]$xdg_surface, wl_surface[@#][0-9]+\)" \
    "$log" | head -n 1 | grep -oE '[0-9]+\)$' | tr -d ')')
  scale=$(grep -E -- "-> wl_surface[@#]$surface\.set_buffer_scale\(" "$log" | tail -n 1 |
    sed -E 's/.*\((.*)\)$/\1/')
  buffer=$(grep -E -- "-> wl_surface[@#]$surface\.attach\(wl_buffer" "$log" | tail -n 1 |
    grep -oE 'wl_buffer[@#][0-9]+' | grep -oE '[0-9]+$')
  buffer_size=$(grep -E -- "create_buffer\(new id wl_buffer[@#]$buffer," "$log" | tail -n 1 |
    sed -E 's/.*\(new id [^,]*, [0-9]+, ([0-9]+), ([0-9]+),.*/\1 x \2/')
  geometry=$(grep -E -- "-> xdg_surface[@#]$xdg_surface\.set_window_geometry\(" "$log" |
    tail -n 1 | sed -E 's/.*\((.*)\)$/\1/')
  IFS=', ' read -r _ _ width height <<<"$geometry"
  twice="$((2 * ${width:-0})) x $((2 * ${height:-0}))"
  size=$(fixed_size "${width:-0}" "${height:-0}")
  # what | expected | got
  scale2_cases=(
    "min size in the compositor's pixels|$size|$(last_request "$log" "$id" set_min_size)"
    "max size in the compositor's pixels|$size|$(last_request "$log" "$id" set_max_size)"
    "buffer scale|2|$scale"
    "buffer twice the window geometry ($geometry)|$twice|$buffer_size"
  )
  for entry in "${scale2_cases[@]}"; do
    IFS='|' read -r what wanted got <<<"$entry"
    if [ -n "$got" ] && [ "$got" = "$wanted" ]; then
      pass "scale 2: $what: $wanted"
    else
      fail "scale 2: $what: expected $wanted, got '${got:-nothing}'"
    fi
  done
  close_program "scale 2" "$log"
fi

finish
