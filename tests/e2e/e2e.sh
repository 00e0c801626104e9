#!/usr/bin/env bash
# End-to-end test of segcode: runs the real program in a private X server and uses it as a person
# does, with real pointer and key events, and reads the texts back through the clipboard the way
# a user copies a code out of the window. A second run reads and drives it through the desktop's
# accessibility bus, as a screen reader does.
#
# Usage: e2e.sh PROGRAM CLOSE-WINDOW-HELPER ASSETS-DIR
set -uo pipefail
# shellcheck source-path=SCRIPTDIR source=../../scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
# shellcheck source-path=SCRIPTDIR source=../../scripts/a11y_bus.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/a11y_bus.sh"
# shellcheck source-path=SCRIPTDIR source=../lib/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/check.sh"
probe="$(dirname "${BASH_SOURCE[0]}")/atspi_probe.py"
# Debian's own Python, the one python3-pyatspi is installed for; a python3 found first on PATH
# (from pyenv or a virtual environment) does not see it.
readonly debian_python=/usr/bin/python3

if [ $# -ne 3 ]; then
  echo "usage: $0 PROGRAM CLOSE-WINDOW-HELPER ASSETS-DIR" >&2
  exit 2
fi
program=$1
close_window=$2
assets=$3

export LC_ALL=C.UTF-8
# The window must come up on the test's X server, whatever the caller's session uses.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

readonly title='Kelmora  qel专版'
readonly welcome='Brantovel欢迎您的使用！网站:'
readonly cathode_table='共阴0-F dp-a 0x3f,0x06,0x5b,0x4f,0x66,0x6d,0x7d,0x07,0x7f,0x6f,0x77,0x7c,0x39,0x5e,0x79,0x71'
readonly anode_table='共阳0-F dp-a 0xc0,0xf9,0xa4,0xb0,0x99,0x92,0x82,0xf8,0x80,0x90,0x88,0x83,0xc6,0xa1,0x86,0x8e'
# What the clipboard holds before each copy, so that a copy that never happened cannot pass for
# one that did.
readonly stale='<clipboard not yet copied>'

make_work segcode-e2e
xvfb_pid=''
app_pid=''
stop_programs() {
  stop "$app_pid"
  a11y_bus_stop
  stop "$xvfb_pid"
  wait 2>/dev/null
}
at_exit stop_programs
# What the program and the X server said, when a check failed (abort gives up on the rest after
# a failure that leaves nothing to drive).
show_logs() {
  show_log "$work/app.log"
  show_log "$work/xvfb.log"
}
on_failure show_logs

# --- The X server ------------------------------------------------------------------------------
xvfb_start "$work" || abort "X server started: $xvfb_error"
echo "X server on $DISPLAY"

# --- The program -------------------------------------------------------------------------------
"$program" >"$work/app.log" 2>&1 &
app_pid=$!

window=$(wait_for_window '^Kelmora' 15) || abort "window shown within 15 s"

# Sets X, Y, WIDTH and HEIGHT; without a window manager the window has no frame around it.
eval "$(xdotool getwindowgeometry --shell "$window")"
win_x=$X
win_y=$Y
# shellcheck disable=SC2153 # WIDTH and HEIGHT come from the eval above.
win_size="${WIDTH}x${HEIGHT}"

name=$(xdotool getwindowname "$window")
expect "window title" "$title" "$name"
expect "client area 452x203" 452x203 "$win_size"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
if grep -q 'minimum size: 452 by 203' <<<"$hints" && grep -q 'maximum size: 452 by 203' <<<"$hints"; then
  pass "window cannot be resized"
else
  fail "window cannot be resized: $hints"
fi

# The window manager gets every size of the icon, up to the 256 pixels a HiDPI task switcher
# shows. xprop reads only the start of a long property unless told how much to read.
icon_sizes=$(xprop -len 4000000 -id "$window" -notype _NET_WM_ICON |
  grep -o 'Icon ([0-9]* x [0-9]*)' | grep -o '[0-9]* x' | tr -d ' x' | sort -n | uniq | tr '\n' ' ')
expect "window icon in 16 to 256 pixels" '16 32 48 64 128 256 ' "$icon_sizes"

# picture_shows WINDOW SCALE FILE: the reference drawing in the window is the picture in FILE,
# pixel for pixel. Picture1 is 120 twips (8 pixels) from the corner and has a 2-pixel border.
picture_shows() {
  local at=$(((8 + 2) * $2)) size
  size=$(identify -format '%wx%h' "$3") || return 1
  import -window "$1" "$work/window.png" &&
    convert "$work/window.png" -crop "${size}+${at}+${at}" +repage -colorspace gray \
      "$work/picture.png" &&
    [ "$(compare -metric AE "$work/picture.png" "$3" null: 2>&1)" = 0 ]
}
check "reference drawing is the 1x picture, pixel for pixel" \
  picture_shows "$window" 1 "$assets/reference.jpg"

# --- Where the controls are --------------------------------------------------------------------
# In twips, as the window lays them out: the frame's corner in the window, then the control's
# rectangle in the frame (0 0 for controls placed directly in the window). 15 twips are a pixel;
# the program rounds the frame and the control separately, and so does locate.
declare -A layout=(
  [a]='2400 120  600 360 735 135'
  [b]='2400 120  1320 480 135 735'
  [c]='2400 120  1320 1320 135 735'
  [d]='2400 120  600 2040 735 135'
  [e]='2400 120  480 1320 135 735'
  [f]='2400 120  480 480 135 735'
  [g]='2400 120  600 1200 735 135'
  [dp]='2400 120  1560 2160 135 135'
  [Option1]='4560 120  120 240 735 255'
  [Option2]='4560 120  120 600 735 255'
  [Text1]='4560 1560  120 240 1815 735'
  [Combo1]='5640 120  120 240 735 300'
  [Combo2]='5640 840  120 240 735 300'
  [Command1]='0 0  4560 1200 975 255'
  [Text2]='0 0  120 2760 6495 270'
)

# Sets x and y to a point on the screen inside a control: its centre, its text field (left end)
# or its drop-down button (right end).
locate() {
  local frame_left frame_top left top width height
  read -r frame_left frame_top left top width height <<<"${layout[$1]}"
  local l=$((win_x + (frame_left + 7) / 15 + (left + 7) / 15))
  local t=$((win_y + (frame_top + 7) / 15 + (top + 7) / 15))
  local w=$(((width + 7) / 15)) h=$(((height + 7) / 15))
  case ${2:-centre} in
    centre) x=$((l + w / 2)) ;;
    field) x=$((l + 8)) ;;
    button) x=$((l + w - 6)) ;;
  esac
  y=$((t + h / 2))
}

click() {
  locate "$1" "${2:-centre}"
  xdotool mousemove "$x" "$y" click 1
}

# --- Reading the texts back --------------------------------------------------------------------
# Prints the text of a field as a user copies it: click into it, select all, copy. Fails when
# no fresh copy arrives within 5 s.
copy_of() {
  local deadline=$(($(now_ms) + 5000)) text
  while [ "$(now_ms)" -lt "$deadline" ]; do
    printf '%s' "$stale" | xclip -selection clipboard -i
    click "$1" field
    xdotool key ctrl+a ctrl+c
    # The program answers the request from its event loop once it has handled the keys.
    for _ in 1 2 3 4 5; do
      text=$(timeout 2 xclip -o -selection clipboard 2>/dev/null)
      if [ "$text" != "$stale" ]; then
        printf '%s' "$text"
        return 0
      fi
      sleep 0.02
    done
  done
  printf '%s' "$stale"
  return 1
}

# Passes when the field shows the text within 5 s; the output follows on the next 100 ms tick.
expect_text() {
  local check=$1 field=$2 wanted=$3 deadline=$(($(now_ms) + 5000)) got
  while :; do
    got=$(copy_of "$field")
    if [ "$got" = "$wanted" ]; then
      pass "$check"
      return 0
    fi
    [ "$(now_ms)" -lt "$deadline" ] || break
    sleep 0.03
  done
  fail "$check: $field expected '$wanted', got '$got'"
  return 1
}

# Passes when the field shows the text and keeps it for over five refresh ticks. The first copy
# comes after the program has handled every earlier event, so what follows covers the ticks after
# the action under test.
expect_steady() {
  local check=$1 field=$2 wanted=$3 until_ms=$(($(now_ms) + 600)) got
  while :; do
    got=$(copy_of "$field")
    if [ "$got" != "$wanted" ]; then
      fail "$check: $field expected to stay '$wanted', got '$got'"
      return 1
    fi
    [ "$(now_ms)" -lt "$until_ms" ] || break
    sleep 0.05
  done
  pass "$check"
}

# --- The drop-down lists -----------------------------------------------------------------------
# The open list of a combo box is a separate top-level window of the program.
popup_window() {
  local candidate
  for candidate in $(xdotool search --onlyvisible --class segcode 2>/dev/null); do
    if [ "$candidate" != "$window" ]; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

# Opens a box's list with its button and clicks item `index` (from 0) of the `shown` items the list
# shows at once. The list opens below the box and unscrolled while the current item is among the
# first ones shown, which holds for every choice made here.
choose_from_list() {
  local box=$1 index=$2 shown=$3 popup='' deadline geometry previous=''
  click "$box" button
  deadline=$(($(now_ms) + 5000))
  # Waits for the list to be open and at its final size.
  while [ "$(now_ms)" -lt "$deadline" ]; do
    if popup=$(popup_window); then
      geometry=$(xdotool getwindowgeometry --shell "$popup")
      [ "$geometry" = "$previous" ] && break
      previous=$geometry
    fi
    sleep 0.03
  done
  if [ -z "$popup" ] || [ "$geometry" != "$previous" ]; then
    fail "$box list opened"
    return 1
  fi
  eval "$geometry"
  xdotool mousemove $((X + WIDTH / 3)) $((Y + HEIGHT * (2 * index + 1) / (2 * shown))) click 1
  while popup_window >/dev/null; do
    if [ "$(now_ms)" -ge "$deadline" ]; then
      fail "$box list closed after the choice"
      xdotool key Escape
      return 1
    fi
    sleep 0.03
  done
}

# --- Checks ------------------------------------------------------------------------------------
# The digit starts as "0" (a..f lit), common cathode, dp-a.
expect_text "start code is 0x3F" Text1 0x3F || abort
expect_text "message line starts with the welcome" Text2 "$welcome"

# Each segment toggles its own bit, on and off again: segment, code with it toggled.
segment_cases=(
  'a 0x3E'
  'b 0x3D'
  'c 0x3B'
  'd 0x37'
  'e 0x2F'
  'f 0x1F'
  'g 0x7F'
  'dp 0xBF'
)
for case in "${segment_cases[@]}"; do
  read -r segment code <<<"$case"
  click "$segment"
  expect_text "click on $segment gives $code" Text1 "$code"
  click "$segment"
  expect_text "second click on $segment gives 0x3F again" Text1 0x3F
done

locate dp
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
expect_steady "double click on dp toggles twice: code stays 0x3F" Text1 0x3F
click dp
expect_text "single click on dp after the double click gives 0xBF" Text1 0xBF
click dp
expect_text "dp dark again" Text1 0x3F

# Pressing on a segment and letting go away from it is not a click.
locate dp
xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 40)) $((y + 20)) mouseup 1
expect_steady "press on dp released outside it changes nothing" Text1 0x3F

choose_from_list Combo1 8 10
expect_text "\"8\" chosen from the character list with the mouse gives 0x7F" Text1 0x7F
expect_text "character field shows 8" Combo1 8

# The arrow keys step through the list from the current character: key, character, code.
arrow_cases=(
  'Down 9 0x6F'
  'Up 8 0x7F'
  'Up 7 0x07'
)
for case in "${arrow_cases[@]}"; do
  read -r key character code <<<"$case"
  click Combo1 field
  xdotool key "$key"
  expect_text "$key in the character field chooses $character: $code" Text1 "$code"
  expect_text "character field shows $character after $key" Combo1 "$character"
done

# A typed character is not a choice, not even with Return.
click Combo1 field
xdotool key ctrl+a
xdotool type 5
xdotool key Return
expect_text "typed 5 is in the character field" Combo1 5
expect_steady "typed 5 and Return change no segment: code stays 0x07" Text1 0x07

choose_from_list Combo1 0 10
expect_text "\"0\" chosen from the character list gives 0x3F" Text1 0x3F

choose_from_list Combo2 1 2
expect_text "order a-dp chosen from the list turns 0x3F into 0xFC" Text1 0xFC
expect_text "order field shows a-dp" Combo2 a-dp
choose_from_list Combo2 0 2
expect_text "order dp-a chosen again gives 0x3F" Text1 0x3F

# The table is wider than the bottom line's field; copy_of takes it as a user does, with Ctrl+A
# and Ctrl+C, and must get all of it.
click Command1
expect_text "common output for common cathode" Text2 "$cathode_table"
click Option2
expect_text "common anode turns 0x3F into 0xC0" Text1 0xC0
click Command1
expect_text "common output for common anode" Text2 "$anode_table"
click Option1
expect_text "common cathode again gives 0x3F" Text1 0x3F

# Closing: what a window manager's close button sends, to a window that must ask for it.
if xprop -id "$window" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW; then
  pass "window accepts the close request"
else
  fail "window accepts the close request: $(xprop -id "$window" WM_PROTOCOLS)"
fi
if "$close_window" "$window"; then
  deadline=$(($(now_ms) + 10000))
  while kill -0 "$app_pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do
    sleep 0.05
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    fail "program ends within 10 s of the close request"
  else
    wait "$app_pid"
    status=$?
    app_pid=''
    expect "closing the window ends the program with status 0" 0 "$status"
  fi
else
  fail "close request sent"
fi

# At scale 2, as on a HiDPI screen: twice the pixels everywhere, the same fixed size, and the
# reference drawing from its own 2x picture, not the 1x one scaled up.
QT_SCALE_FACTOR=2 "$program" >"$work/app-scale2.log" 2>&1 &
app_pid=$!
if window=$(wait_for_window '^Kelmora' 15); then
  eval "$(xdotool getwindowgeometry --shell "$window")"
  hints=$(xprop -id "$window" WM_NORMAL_HINTS)
  if [ "${WIDTH}x${HEIGHT}" = 904x406 ] && grep -q 'minimum size: 904 by 406' <<<"$hints" &&
    grep -q 'maximum size: 904 by 406' <<<"$hints"; then
    pass "scale 2: client area 904x406, not resizable"
  else
    fail "scale 2: client area 904x406, not resizable: got ${WIDTH}x${HEIGHT}, $hints"
  fi
  # The first paint may still be on its way.
  deadline=$(($(now_ms) + 5000))
  until picture_shows "$window" 2 "$assets/reference@2x.jpg"; do
    [ "$(now_ms)" -lt "$deadline" ] || break
    sleep 0.1
  done
  check "scale 2: reference drawing is the 2x picture, pixel for pixel" \
    picture_shows "$window" 2 "$assets/reference@2x.jpg"
  "$close_window" "$window"
  deadline=$(($(now_ms) + 10000))
  while kill -0 "$app_pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.05; done
else
  fail "scale 2: window shown within 15 s"
fi
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=''

# --- Through the accessibility bus ------------------------------------------------------------
# A second run of the program, on a private session bus with the AT-SPI bus on it, accessibility
# switched on as a screen reader switches it on, and read back the way a screen reader reads it.
if a11y_bus_start "$work"; then
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/app.log" 2>&1 &
  app_pid=$!
  if window=$(wait_for_window '^Kelmora' 15); then
    eval "$(xdotool getwindowgeometry --shell "$window")"
    win_x=$X
    win_y=$Y
    failed_before=$failed
    declare -A read_back=()
    while IFS='=' read -r key value; do
      read_back[$key]=$value
    done < <(timeout 60 "$debian_python" "$probe" segcode 2>"$work/probe.log")
    # What the probe must find, in the order it reads it: key, value, check.
    atspi_cases=(
      'app|found|the program is on the accessibility bus'
      'role|check box|segment g reads as a check box'
      'checked_before|no|segment g reads as not checked at start'
      'actions|Toggle|segment g has one action, Toggle'
      'checked_after|yes|segment g reads as checked after its action'
      'output|0x7F|output box reads 0x7F after the action on segment g'
    )
    for case in "${atspi_cases[@]}"; do
      IFS='|' read -r key wanted check <<<"$case"
      expect "AT-SPI: $check" "$wanted" "${read_back[$key]-<not read>}"
    done
    if [ "$failed" -gt "$failed_before" ]; then show_log "$work/probe.log"; fi
    # The action went where a click goes: the window shows it too.
    expect_text "after the AT-SPI action the window shows 0x7F" Text1 0x7F
  else
    fail "window shown within 15 s with accessibility on"
  fi
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=''
  a11y_bus_stop
else
  fail "private session and AT-SPI buses started: $a11y_bus_error"
  cat "$work/a11y-bus.log"
fi

# A display that cannot be opened, or a platform Qt has no plugin for or cannot start, gets one
# line naming it and status 1, never Qt's abort and its lines. What the environment gives is
# quoted as segcode-cli quotes what it is given: controls as U+XXXX, a byte not UTF-8 as \xNN. A
# number with no X server behind it: no socket and no lock file.
dead=$((100 + $$ % 500))
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done
esc=$'\e'
bad=$'\xff'
rlo=$'\u202e'
# case | environment for the program (every display variable it names; the others unset) | line,
# or the line's start where it ends in "..." (what follows is Qt's, and differs between releases)
display_cases=(
  "no display at all||segcode: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set"
  "no X server behind DISPLAY|DISPLAY=:$dead|segcode: cannot open the display ':$dead'"
  # The server's own reason is kept, on the same line.
  "X server that refuses the program|DISPLAY=$DISPLAY XAUTHORITY=/dev/null|segcode: cannot open the display '$DISPLAY' (Authorization required, but no authorization protocol specified)"
  "no compositor behind WAYLAND_DISPLAY|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=segcode-none|segcode: cannot open the Wayland display 'segcode-none'"
  "neither display opens|WAYLAND_DISPLAY=segcode-none DISPLAY=:$dead|segcode: cannot open the Wayland display 'segcode-none' nor the display ':$dead'"
  "DISPLAY with controls and a byte not UTF-8|DISPLAY=${esc}[31m:1$bad|segcode: cannot open the display 'U+001B[31m:1\xFF'"
  "WAYLAND_DISPLAY with a direction control|WAYLAND_DISPLAY=w$rlo$esc DISPLAY=:$dead|segcode: cannot open the Wayland display 'wU+202EU+001B' nor the display ':$dead'"
  "-display with controls|-display :$dead$esc|segcode: cannot open the display ':${dead}U+001B'"
  "a platform Qt has no plugin for|QT_QPA_PLATFORM=bogus DISPLAY=$DISPLAY|segcode: Qt has no platform plugin 'bogus' (it has ..."
  "-platform of a platform Qt has no plugin for|-platform bogus:option DISPLAY=$DISPLAY|segcode: Qt has no platform plugin 'bogus' (it has ..."
  "QT_QPA_PLATFORM with controls|QT_QPA_PLATFORM=${esc}[2J$bad|segcode: Qt has no platform plugin 'U+001B[2J\xFF' (it has ..."
  "platforms without a plugin, then X|QT_QPA_PLATFORM=bogus;none;xcb DISPLAY=:$dead|segcode: cannot open the display ':$dead', and Qt has no platform plugin 'bogus' nor 'none' (it has ..."
  "a platform's name in capitals|QT_QPA_PLATFORM=XCB DISPLAY=:$dead|segcode: cannot open the display ':$dead'"
  # A plugin that is there but cannot start: Qt's reason follows, on the same line.
  "a platform plugin that cannot start|QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=99 XDG_RUNTIME_DIR=$work|segcode: Qt could not start the platform 'wayland': ..."
)
for case in "${display_cases[@]}"; do
  IFS='|' read -r what assignments wanted <<<"$case"
  read -ra assignments <<<"$assignments"
  # Words from the first that starts with a dash on are the program's arguments.
  arguments=()
  for ((i = 0; i < ${#assignments[@]}; i++)); do
    if [[ ${assignments[i]} == -* ]]; then
      arguments=("${assignments[@]:i:2}")
      assignments=("${assignments[@]:0:i}" "${assignments[@]:i+2}")
      break
    fi
  done
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY -u XDG_SESSION_TYPE \
    "${assignments[@]}" timeout 10 "$program" "${arguments[@]}" 2>&1)
  status=$?
  if [[ $wanted == *... ]]; then
    matches=$([[ $output == "${wanted%...}"* && $output != *$'\n'* ]] && echo yes)
  else
    matches=$([[ $output == "$wanted" ]] && echo yes)
  fi
  if [ "$status" -eq 1 ] && [ "$matches" = yes ]; then
    pass "$what: one line naming it, status 1"
  else
    fail "$what: one line naming it, status 1: got status $status, output '$output'"
  fi
done

finish
