#!/usr/bin/env bash
# Takes the README's pictures of the window: runs the built program (build/segcode, nothing is
# built here) in a private X server and saves a PNG of just its window, as it looks once its first
# refresh has shown the start code.
#
# Usage: scripts/screenshot.sh [--scale 2] [OUTPUT.png]
#   Without --scale the window is shown as it is at 96 dots per inch, into docs/screenshot.png;
#   with --scale 2 Qt scales it as on a HiDPI screen (QT_SCALE_FACTOR), into
#   docs/screenshot@2x.png. OUTPUT.png names another file.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb.sh
source "$root/scripts/xvfb.sh"
program="$root/build/segcode"
scale=1
if [ "${1:-}" = --scale ]; then
  scale=${2:?screenshot: --scale needs a number}
  shift 2
fi
if [ "$scale" = 1 ]; then
  output=${1:-$root/docs/screenshot.png}
else
  output=${1:-$root/docs/screenshot@${scale}x.png}
fi

if [ ! -x "$program" ]; then
  echo "screenshot: $program is missing; build first (cmake --build --preset default)" >&2
  exit 1
fi
for tool in Xvfb xauth mcookie xdotool import identify; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshot: $tool is missing; see packages.txt" >&2
    exit 1
  fi
done

export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
if [ "$scale" = 1 ]; then
  unset QT_SCALE_FACTOR
else
  export QT_SCALE_FACTOR=$scale
fi

work=$(mktemp -d)
xvfb_pid=''
app_pid=''
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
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

xvfb_start "$work" || die "the X server did not start: $xvfb_error"

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_for_window '^Kelmora' 15) || die "the window did not appear within 15 s"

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
