#!/usr/bin/env bash
# Takes the README's pictures of the window from the built program (nothing is built here), as it
# looks once its first refresh has shown the start code.
#
# Usage: scripts/screenshot.sh [--scale N | --windows] [OUTPUT.png]
#   Without an option: the window alone as designed (build/segcode), at 96 dots per inch in a
#   private X server, into docs/screenshot.png.
#   With --scale N (a whole number above 1): the window as it looks on a HiDPI Wayland desktop,
#   its title bar and icon included, on a headless weston whose output has N device pixels to a
#   pixel, into docs/screenshot@Nx.png. This needs the test build's weston module too
#   (build/tests/e2e/e2e_weston_control.so), which shows the window as active.
#   With --windows: the Windows build (build-windows/segcode.exe) under a private Wine in a
#   private X server, frame and title bar as Wine draws them, into docs/screenshot-windows.png.
#   OUTPUT.png names another file.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb.sh
source "$root/scripts/xvfb.sh"
# shellcheck source-path=SCRIPTDIR source=weston.sh
source "$root/scripts/weston.sh"
windows=0
scale=1
while [ $# -gt 0 ]; do
  case $1 in
    --windows)
      windows=1
      shift
      ;;
    --scale)
      scale=${2:?screenshot: --scale needs a number}
      shift 2
      ;;
    *) break ;;
  esac
done
if ! [[ $scale =~ ^[1-9][0-9]*$ ]]; then
  echo "screenshot: --scale takes a whole number, not '$scale'" >&2
  exit 2
fi
if [ "$windows" -eq 1 ] && [ "$scale" != 1 ]; then
  echo "screenshot: --windows takes the window at scale 1 only" >&2
  exit 2
fi
control_module="$root/build/tests/e2e/e2e_weston_control.so"
if [ "$windows" -eq 1 ]; then
  # shellcheck source-path=SCRIPTDIR source=wine.sh
  source "$root/scripts/wine.sh"
  # shellcheck source-path=SCRIPTDIR source=wine-desktop.sh
  source "$root/scripts/wine-desktop.sh"
  program="$root/build-windows/segcode.exe"
  output=${1:-$root/docs/screenshot-windows.png}
  preset=windows
  tools=(Xvfb xauth mcookie xdotool import wine)
else
  program="$root/build/segcode"
  preset=default
  if [ "$scale" = 1 ]; then
    output=${1:-$root/docs/screenshot.png}
    tools=(Xvfb xauth mcookie xdotool import)
  else
    output=${1:-$root/docs/screenshot@${scale}x.png}
    tools=(weston weston-screenshooter)
  fi
fi

if [ ! -f "$program" ]; then
  echo "screenshot: $program is missing; build first (cmake --build --preset $preset)" >&2
  exit 1
fi
if [ "$scale" != 1 ] && [ ! -f "$control_module" ]; then
  echo "screenshot: $control_module is missing; build first (cmake --build --preset default)" >&2
  exit 1
fi
for tool in "${tools[@]}" identify convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshot: $tool is missing; see packages.txt" >&2
    exit 1
  fi
done

export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

work=$(mktemp -d)
xvfb_pid=''
weston_pid=''
app_pid=''
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "${WINEPREFIX:-}" ]; then wine_server -k 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

die() {
  echo "screenshot: $1" >&2
  for log in "$work"/*.log; do
    if [ -s "$log" ]; then cat "$log" >&2; fi
  done
  exit 1
}

# take_until_settled CAPTURE-COMMAND...: runs the command, which writes $work/shot.png, until two
# captures a tick apart are the same and several ticks have passed. The output shows on the first
# 100 ms tick after the window appears.
take_until_settled() {
  local settled=$(($(now_ms) + 400)) deadline=$(($(now_ms) + 10000)) previous='' signature
  while :; do
    "$@" || die "the capture failed"
    signature=$(identify -format '%#' "$work/shot.png")
    if [ "$signature" = "$previous" ] && [ "$(now_ms)" -ge "$settled" ]; then
      break
    fi
    [ "$(now_ms)" -lt "$deadline" ] || die "the window kept changing for 10 s"
    previous=$signature
    sleep 0.1
  done
}

save() {
  mkdir -p "$(dirname "$output")"
  # -strip leaves out the capture time, so an unchanged window gives an unchanged file.
  convert "$1" -strip "$output"
  echo "screenshot: $(identify -format '%wx%h' "$output") window saved to $output"
}

if [ "$scale" != 1 ]; then
  # A plain background without the panel, so that the window is all that differs from it.
  readonly background='#3b4252'
  printf '[shell]\nbackground-image=\nbackground-color=0xff%s\npanel-position=none\n' \
    "${background#\#}" >"$work/weston.ini"
  # --debug lets weston-screenshooter read the output.
  weston_start "$work" segcode-screenshot --config="$work/weston.ini" --scale="$scale" \
    --width=640 --height=400 --debug --modules="$control_module" ||
    die "weston did not start: $weston_error"
  # Without a seat, Qt 6.4's Wayland input method support dereferences the missing keyboard when
  # the window becomes active; the window takes no text input here, so it goes without one.
  QT_IM_MODULE=none QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=segcode-screenshot "$program" \
    >"$work/app.log" 2>&1 &
  app_pid=$!
  # The window is there once the output is no longer the background alone.
  capture_output() {
    rm -rf "$work/capture" && mkdir "$work/capture" &&
      (cd "$work/capture" && WAYLAND_DISPLAY=segcode-screenshot weston-screenshooter) &&
      convert -quiet "$work"/capture/*.png -trim +repage "$work/shot.png"
  }
  deadline=$(($(now_ms) + 15000))
  until capture_output && [ "$(identify -format '%w' "$work/shot.png")" -gt 1 ]; do
    [ "$(now_ms)" -lt "$deadline" ] || die "the window did not appear within 15 s"
    sleep 0.1
  done
  weston_command activate
  take_until_settled capture_output
  # Active, the window has the focus in its output box, where the caret blinks once a second. Of
  # what a little more than a second shows, the lightest picture is kept, the one without the
  # caret, so that the file does not depend on the moment it was taken.
  cp "$work/shot.png" "$work/lightest.png"
  lightest=$(identify -format '%[fx:mean]' "$work/lightest.png")
  until_ms=$(($(now_ms) + 1200))
  while [ "$(now_ms)" -lt "$until_ms" ]; do
    sleep 0.1
    capture_output || die "the capture failed"
    mean=$(identify -format '%[fx:mean]' "$work/shot.png")
    if awk -v a="$mean" -v b="$lightest" 'BEGIN { exit !(a > b) }'; then
      cp "$work/shot.png" "$work/lightest.png"
      lightest=$mean
    fi
  done
  # A margin of the desktop around the window.
  convert "$work/lightest.png" -bordercolor "$background" -border $((12 * scale)) \
    "$work/framed.png"
  save "$work/framed.png"
  exit 0
fi

export QT_QPA_PLATFORM=xcb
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

take_until_settled import -window "$window" "$work/shot.png"
save "$work/shot.png"
