#!/usr/bin/env bash
# Checks what a user who opens the MSI by double-click sees, under a private Wine on a private X
# server: while it installs or removes, a dialog with a progress bar that says which; then one
# that says how it ended and where the programs are, closed by a click on its Finish button;
# then msiexec ends with status 0 and the programs are in that folder, or gone from it. The
# dialogs are read from outside by release_probe, as a screen reader reads them. (The dialog of
# a failed install is not shown here: Wine 8 ends it as soon as it would show it.)
#
#   msi_dialogs_test.sh MSI VERSION PROBE.exe
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
# shellcheck source=../../scripts/wine.sh
source "$here/../../scripts/wine.sh"
# shellcheck source=../../scripts/wine-desktop.sh
source "$here/../../scripts/wine-desktop.sh"
# shellcheck source=../../tests/lib/check.sh
source "$here/../../tests/lib/check.sh"

if [ $# -ne 3 ]; then
  echo "usage: $0 MSI VERSION PROBE.exe" >&2
  exit 2
fi
msi=$1 version=$2 probe=$3
readonly title="segcode $version Setup"
readonly install_dir='C:\Program Files\segcode'
readonly own_dir='C:\seg tools'

make_work segcode-msi-dialogs
xvfb_pid=''
msiexec_pid=''
probe_pid=''
# The Wine server of the private prefix goes before the X server its programs draw on.
stop_programs() {
  stop "$msiexec_pid" "$probe_pid"
  if [ -n "${WINEPREFIX:-}" ]; then
    wine_server -k 2>/dev/null
    wine_server -w 2>/dev/null
  fi
  stop "$xvfb_pid"
  wait 2>/dev/null
}
at_exit stop_programs
show_logs() {
  show_log "$work/dialogs"
  show_log "$work/probe.log"
  show_log "$work/msiexec.log"
}
on_failure show_logs

mkdir "$work/wine" "$work/x"
wine_desktop_create "$work/wine" || abort "Wine prefix made: $wine_error"
xvfb_start "$work/x" || abort "X server started: $xvfb_error"
export LC_ALL=C.UTF-8
package=$(wine winepath -w "$msi" | tr -d '\r')

# The controls of every look of the dialogs seen so far, one a line: the look's number, then
# the control's class, place (x, y, width, height on the screen) and text.
controls() {
  awk '/^dialog / { n++; next } /^control / { sub(/^control /, ""); print n, $0 }' "$work/dialogs"
}

# Each case: msiexec's option and INSTALLDIR (if any), what the progress dialog says it does,
# what the closing dialog says, and the folder the programs are then in or, after a removal,
# gone from. The second install goes into a folder of the user's own, which the removal after
# it finds without being told.
installed="segcode $version is installed in"
cases=(
  "/i||Installing|$installed $install_dir\\.|$install_dir"
  "/x||Removing|segcode $version has been removed.|$install_dir"
  "/i|$own_dir|Installing|$installed $own_dir\\.|$own_dir"
  "/x||Removing|segcode $version has been removed.|$own_dir"
)
for case in "${cases[@]}"; do
  IFS='|' read -r option folder doing ending where <<<"$case"
  what="msiexec $option${folder:+ INSTALLDIR=$folder}"
  args=("$option" "$package")
  [ -z "$folder" ] || args+=("INSTALLDIR=$folder")

  wine "$probe" dialogs "$title" 60000 >"$work/dialogs" 2>>"$work/probe.log" &
  probe_pid=$!
  deadline=$(($(now_ms) + 30000))
  until grep -q '^watching' "$work/dialogs" 2>/dev/null || [ "$(now_ms)" -ge "$deadline" ]; do
    sleep 0.05
  done
  wine msiexec "${args[@]}" >"$work/msiexec.log" 2>&1 &
  msiexec_pid=$!

  # The closing dialog is the one with a button.
  deadline=$(($(now_ms) + 60000))
  until button=$(controls | awk '$2 == "Button"' | tail -n 1) && [ -n "$button" ]; do
    if [ "$(now_ms)" -ge "$deadline" ]; then
      abort "$what: no closing dialog within 60 s"
    elif ! kill -0 "$msiexec_pid" 2>/dev/null; then
      sleep 0.5
      [ -n "$(controls | awk '$2 == "Button"')" ] ||
        abort "$what: msiexec ended with no closing dialog"
    fi
    sleep 0.05
  done
  look=${button%% *}
  progress_look=$(controls | awk '$2 == "msctls_progress32" { print $1; exit }')
  if [ -n "$progress_look" ] && [ "$progress_look" -lt "$look" ]; then
    expect "$what: the progress dialog says what it does" "$doing segcode $version..." \
      "$(controls | awk -v n="$progress_look" '$1 == n && $2 == "Static" {
        sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ /, ""); print }')"
  else
    fail "$what: no progress bar was shown before the closing dialog"
  fi
  said=$(controls | awk -v n="$look" '$1 == n && $2 == "Static" {
    sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ /, ""); print }')
  if [[ "$said" == *"$ending"* ]]; then
    pass "$what: the closing dialog says '$ending'"
  else
    fail "$what: the closing dialog says '$said', not '$ending'"
  fi
  read -r _ _ x y width height label <<<"$button"
  expect "$what: the closing dialog's button" "&Finish" "$label"

  xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 1
  deadline=$(($(now_ms) + 30000))
  while kill -0 "$msiexec_pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do
    sleep 0.05
  done
  if kill -0 "$msiexec_pid" 2>/dev/null; then
    abort "$what: msiexec still runs 30 s after Finish was clicked"
  fi
  wait "$msiexec_pid"
  expect "$what: after Finish msiexec ends with status 0" 0 "$?"
  msiexec_pid=''
  wait "$probe_pid"
  expect "$what: every dialog is gone" 0 "$?"
  probe_pid=''

  unix=$(wine winepath -u "$where" | tr -d '\r')
  if [ "$option" = /i ]; then
    check "$what: segcode.exe is in $where" test -f "$unix/segcode.exe"
  else
    check "$what: $where is gone" test ! -e "$unix"
  fi
done
finish
