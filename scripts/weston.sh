# shellcheck shell=bash
# Starting a private headless weston for the scripts that run the real program on Wayland (the
# Wayland end-to-end test and the README's HiDPI screenshot). Meant to be sourced after xvfb.sh
# (for now_ms); like it, this only defines functions, and on failure returns non-zero with the
# reason in $weston_error.
#
#   weston_start WORKDIR SOCKET [WESTON-OPTION...]
#
# The first call makes WORKDIR/runtime, as private (0700) as a login session's, and exports it as
# XDG_RUNTIME_DIR, so the socket and its lock cannot meet any other compositor's; it also makes
# the pipe WORKDIR/control that the weston_control module (given with --modules) reads its
# commands from. weston's output goes to WORKDIR/weston-SOCKET.log. Sets weston_pid.

# shellcheck disable=SC2034 # weston_pid and weston_error are for the caller.
weston_start() {
  # Names of their own: a caller's readonly variable cannot be shadowed by a local one.
  local weston_work=$1 weston_socket=$2 weston_renderer
  shift 2
  weston_pid=''
  weston_error=''
  export XDG_RUNTIME_DIR="$weston_work/runtime"
  if [ ! -d "$XDG_RUNTIME_DIR" ] && ! mkdir -m 700 "$XDG_RUNTIME_DIR"; then
    weston_error="could not create $XDG_RUNTIME_DIR"
    return 1
  fi
  export SEGCODE_WESTON_CONTROL_PIPE="$weston_work/control"
  if [ ! -p "$SEGCODE_WESTON_CONTROL_PIPE" ] && ! mkfifo "$SEGCODE_WESTON_CONTROL_PIPE"; then
    weston_error="could not create $SEGCODE_WESTON_CONTROL_PIPE"
    return 1
  fi
  # The software renderer needs no GPU. Weston 10 asks for it with --use-pixman, later releases
  # with --renderer=pixman and may turn the old spelling down.
  for weston_renderer in --use-pixman --renderer=pixman; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET weston --backend=headless-backend.so \
      --socket="$weston_socket" --idle-time=0 "$weston_renderer" "$@" \
      >"$weston_work/weston-$weston_socket.log" 2>&1 &
    weston_pid=$!
    local deadline=$(($(now_ms) + 15000))
    until [ -S "$XDG_RUNTIME_DIR/$weston_socket" ]; do
      if ! kill -0 "$weston_pid" 2>/dev/null; then
        wait "$weston_pid" 2>/dev/null
        weston_pid=''
        break
      fi
      if [ "$(now_ms)" -ge "$deadline" ]; then
        weston_error="weston did not listen on $weston_socket within 15 s"
        return 1
      fi
      sleep 0.05
    done
    [ -z "$weston_pid" ] || return 0
  done
  weston_error="weston exited at its start, with either renderer option"
  return 1
}

# weston_command WORD: has the weston_control module send WORD (close, activate) to every window.
weston_command() {
  echo "$1" >"$SEGCODE_WESTON_CONTROL_PIPE"
}
