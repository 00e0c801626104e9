#!/usr/bin/env bash
# Takes the README's pictures of the window: runs the built program (build/segcode, nothing is
# built here) in a private X server and saves a PNG of just its window, as it looks once its first
# refresh has shown the start code. With --windows, the same of the Windows build
# (build-windows/segcode.exe) under a private Wine, frame and title bar as Wine draws them.
#
# Usage: scripts/screenshot.sh [--windows] [OUTPUT.png]
#        (default: docs/screenshot.png, or docs/screenshot-windows.png, in the repository)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb.sh
source "$root/scripts/xvfb.sh"
windows=0
if [ "${1:-}" = --windows ]; then
  windows=1
  shift
  # shellcheck source-path=SCRIPTDIR source=wine.sh
  source "$root/scripts/wine.sh"
  # shellcheck source-path=SCRIPTDIR source=wine-desktop.sh
  source "$root/scripts/wine-desktop.sh"
  program="$root/build-windows/segcode.exe"
  output=${1:-$root/docs/screenshot-windows.png}
  preset=windows
else
  program="$root/build/segcode"
  output=${1:-$root/docs/screenshot.png}
  preset=default
fi

if [ ! -f "$program" ]; then
  echo "screenshot: $program is missing; build first (cmake --build --preset $preset)" >&2
  exit 1
fi
tools=(Xvfb xauth mcookie xdotool import identify)
if [ "$windows" -eq 1 ]; then tools+=(wine); fi
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshot: $tool is missing; see packages.txt" >&2
    exit 1
  fi
done

export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

work=$(mktemp -d)
xvfb_pid=''
app_pid=''
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "${WINEPREFIX:-}" ]; then wine_server -k 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

die() {
  echo "screenshot: $1" >&2
  for log in "$work/xvfb.log" "$work/app.log"; do
    if [ -s "$log" ]; then cat "$log" >&2; fi
  done
  exit 1
}

if [ "$windows" -eq 1 ]; then
  mkdir "$work/wine"
  wine_desktop_create "$work/wine" || die "the Wine prefix could not be made: $wine_error"
  launch=(wine "$program")
else
  launch=("$program")
fi
xvfb_start "$work" || die "the X server did not start: $xvfb_error"

"${launch[@]}" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_for_window '^Kelmora' 30) || die "the window did not appear within 30 s"

# The output shows on the first 100 ms tick after the window appears; the picture is taken once
# two captures a tick apart are the same and several ticks have passed.
settled=$(($(now_ms) + 400))
deadline=$(($(now_ms) + 10000))
previous=''
while :; do
  import -window "$window" "$work/shot.png"
  signature=$(identify -format '%#' "$work/shot.png")
  if [ "$signature" = "$previous" ] && [ "$(now_ms)" -ge "$settled" ]; then
    break
  fi
  [ "$(now_ms)" -lt "$deadline" ] || die "the window kept changing for 10 s"
  previous=$signature
  sleep 0.1
done

mkdir -p "$(dirname "$output")"
# -strip leaves out the capture time, so an unchanged window gives an unchanged file.
convert "$work/shot.png" -strip "$output"
echo "screenshot: $(identify -format '%wx%h' "$output") window saved to $output"
