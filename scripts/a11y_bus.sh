# shellcheck shell=bash
# A private desktop accessibility stack for the tests that read the program the way a screen
# reader does: a session bus of the caller's own and, on it, the AT-SPI bus launcher, which starts
# the accessibility bus and its registry. Nothing reaches or depends on the caller's desktop.
# Meant to be sourced after scripts/xvfb.sh (the launcher announces the bus on the X display);
# like it, sourcing only defines functions, and failures return non-zero with the reason in
# $a11y_bus_error.
#
#   a11y_bus_start WORKDIR   exports DBUS_SESSION_BUS_ADDRESS, unsets AT_SPI_BUS_ADDRESS, sets
#                            a11y_session_pid and a11y_launcher_pid, logs to WORKDIR/a11y-bus.log
#   a11y_bus_stop            ends both (the launcher takes the accessibility bus with it)

# shellcheck disable=SC2034 # the pids and the error are for the caller.
a11y_bus_start() {
  local work=$1 deadline
  local -a launcher
  a11y_session_pid=''
  a11y_launcher_pid=''
  a11y_bus_error=''
  # The launcher is whatever the installed service file starts, wherever the release puts it.
  read -r -a launcher < <(sed -n 's/^Exec=//p' /usr/share/dbus-1/services/org.a11y.Bus.service \
    2>/dev/null | head -n1)
  if [ ${#launcher[@]} -eq 0 ] || ! command -v dbus-daemon >/dev/null; then
    a11y_bus_error="dbus-daemon or the AT-SPI bus launcher is missing (Debian dbus-daemon, at-spi2-core)"
    return 1
  fi

  dbus-daemon --session --nofork --address="unix:path=$work/session-bus" \
    --print-address=3 3>"$work/session-address" >>"$work/a11y-bus.log" 2>&1 &
  a11y_session_pid=$!
  deadline=$(($(now_ms) + 10000))
  until [ -s "$work/session-address" ]; do
    if ! kill -0 "$a11y_session_pid" 2>/dev/null || [ "$(now_ms)" -ge "$deadline" ]; then
      a11y_bus_error="the private session bus did not start"
      return 1
    fi
    sleep 0.02
  done
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/session-address")
  export DBUS_SESSION_BUS_ADDRESS
  # A bus named here would bypass the launcher on the private session bus.
  unset AT_SPI_BUS_ADDRESS

  # Started by hand rather than activated by the bus, so that it is ours to end.
  "${launcher[@]}" --launch-immediately >>"$work/a11y-bus.log" 2>&1 &
  a11y_launcher_pid=$!
  deadline=$(($(now_ms) + 10000))
  until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    if ! kill -0 "$a11y_launcher_pid" 2>/dev/null || [ "$(now_ms)" -ge "$deadline" ]; then
      a11y_bus_error="the AT-SPI bus launcher did not answer on the private session bus"
      return 1
    fi
    sleep 0.05
  done
}

a11y_bus_stop() {
  if [ -n "${a11y_launcher_pid:-}" ]; then
    kill "$a11y_launcher_pid" 2>/dev/null
    wait "$a11y_launcher_pid" 2>/dev/null
    a11y_launcher_pid=''
  fi
  if [ -n "${a11y_session_pid:-}" ]; then
    kill "$a11y_session_pid" 2>/dev/null
    wait "$a11y_session_pid" 2>/dev/null
    a11y_session_pid=''
  fi
  return 0
}
