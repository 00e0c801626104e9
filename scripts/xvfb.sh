# shellcheck shell=bash
# Starting a private X server for the scripts that run the real program without a desktop (the
# end-to-end test, the README screenshot and the cost benchmark), and waiting for its window.
# Meant to be sourced; sourcing only defines functions. Each caller keeps its own clean-up trap
# (which kills $xvfb_pid) and reports failures in its own way, so nothing here exits or prints
# on failure: the functions return non-zero and leave the reason in $xvfb_error.
#
#   now_ms                                   milliseconds since the epoch
#   xvfb_start [--no-auth] WORKDIR [SCREEN]  SCREEN is WIDTHxHEIGHTxDEPTH, 1024x768x24 unless given
#   wait_for_window NAME_REGEX SECONDS       prints the id of the first visible window so named
#
# xvfb_start writes WORKDIR/runtime (the XDG_RUNTIME_DIR Qt wants, which warns without one),
# WORKDIR/Xauthority, WORKDIR/display and the server's output in WORKDIR/xvfb.log; it exports
# XDG_RUNTIME_DIR, XAUTHORITY and DISPLAY and sets xvfb_pid. --no-auth starts the server
# without access control and leaves XAUTHORITY alone, for a caller that needs neither xauth nor
# mcookie and wants no cookie look-up in what it measures.

now_ms() {
  local micro=${EPOCHREALTIME/./}
  echo $((10#$micro / 1000))
}

# shellcheck disable=SC2034 # xvfb_pid and xvfb_error are for the caller.
xvfb_start() {
  local auth=1
  if [ "${1:-}" = --no-auth ]; then
    auth=0
    shift
  fi
  local work=$1 screen=${2:-1024x768x24} cookie deadline
  xvfb_pid=''
  xvfb_error=''

  export XDG_RUNTIME_DIR="$work/runtime"
  if ! mkdir -m 700 "$XDG_RUNTIME_DIR"; then
    xvfb_error="could not create $XDG_RUNTIME_DIR"
    return 1
  fi

  local -a access=()
  if [ "$auth" -eq 1 ]; then
    # The server picks a free display number itself (-displayfd), so parallel runs never collide.
    # The number is unknown until then, so the cookie is stored for any display (family "wild",
    # empty display number) in an authority file of the caller's own.
    export XAUTHORITY="$work/Xauthority"
    # Created first: xauth complains about a missing file even when asked to write it.
    : >"$XAUTHORITY"
    if ! cookie=$(mcookie) ||
      ! echo "ffff 0000  0000  0012 $(printf 'MIT-MAGIC-COOKIE-1' | od -An -tx1 | tr -d ' \n') 0010 $cookie" |
      xauth -q -f "$XAUTHORITY" nmerge -; then
      xvfb_error="the X authority file could not be written"
      return 1
    fi
    access=(-auth "$XAUTHORITY")
  fi

  Xvfb -displayfd 3 "${access[@]}" -nolisten tcp -noreset -screen 0 "$screen" \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  deadline=$(($(now_ms) + 15000))
  # The number is written once the server accepts connections.
  until [ -s "$work/display" ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      xvfb_error="the X server exited before it accepted connections"
      return 1
    fi
    if [ "$(now_ms)" -ge "$deadline" ]; then
      xvfb_error="the X server did not accept connections within 15 s"
      return 1
    fi
    sleep 0.05
  done
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}

wait_for_window() {
  local window
  window=$(timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1) ||
    true
  [ -n "$window" ] || return 1
  echo "$window"
}
