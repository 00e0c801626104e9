#!/usr/bin/env bash
# End-to-end test of segcode.exe: runs the real Windows program under a private Wine on a private
# X server, uses it as a person does, with real pointer and key events, and reads the window
# back from outside with the inspector (a Win32 program of the tests that sees the window as a
# screen reader does: its controls, their texts, check states and places, the segments' fills
# and what MSAA tells of them).
#
# Usage: e2e.sh SEGCODE.exe INSPECTOR.exe
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
# shellcheck source=../../scripts/wine.sh
source "$here/../../scripts/wine.sh"
# shellcheck source=../../scripts/wine-desktop.sh
source "$here/../../scripts/wine-desktop.sh"
# shellcheck source=../lib/check.sh
source "$here/../lib/check.sh"

if [ $# -ne 2 ]; then
  echo "usage: $0 SEGCODE.exe INSPECTOR.exe" >&2
  exit 2
fi
program=$1
inspector=$2

export LC_ALL=C.UTF-8

readonly title='Kelmora  qel专版'
readonly welcome='Brantovel欢迎您的使用！网站:'
readonly cathode_table='共阴0-F dp-a 0x3f,0x06,0x5b,0x4f,0x66,0x6d,0x7d,0x07,0x7f,0x6f,0x77,0x7c,0x39,0x5e,0x79,0x71'
readonly anode_table='共阳0-F dp-a 0xc0,0xf9,0xa4,0xb0,0x99,0x92,0x82,0xf8,0x80,0x90,0x88,0x83,0xc6,0xa1,0x86,0x8e'
readonly lit=0x0000FF
readonly dark=0x8000000F
# MSAA's role of a check box, and its checked state bit.
readonly check_box_role=44
readonly checked_state=16

make_work segcode-e2e-win32
xvfb_pid=''
app_pid=''
# The Wine server of the private prefix goes before the X server its programs draw on.
stop_wine() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wine_server -k 2>/dev/null
    wine_server -w 2>/dev/null
  fi
}
stop_programs() {
  stop "$app_pid"
  stop_wine
  stop "$xvfb_pid"
  wait 2>/dev/null
}
at_exit stop_programs
show_logs() {
  show_log "$work/app.log"
  show_log "$work/inspector.log"
}
on_failure show_logs

# --- Wine and the X server ---------------------------------------------------------------------
started=$(now_ms)
mkdir "$work/wine" "$work/x"
wine_desktop_create "$work/wine" || abort "Wine prefix made: $wine_error"
echo "Wine prefix made in $(($(now_ms) - started)) ms"
xvfb_start "$work/x" || abort "X server started: $xvfb_error"
echo "X server on $DISPLAY"

# --- The program -------------------------------------------------------------------------------
started=$(now_ms)
wine "$program" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_for_window '^Kelmora' 30) || abort "window shown within 30 s"
echo "window shown in $(($(now_ms) - started)) ms"

# Prints the window as the inspector reads it.
snapshot() {
  wine "$inspector" snapshot 2>>"$work/inspector.log"
}
# Prints field N (from 1) of the line of `kind` and `id` in the snapshot on standard input; the
# text at the end of a line is everything from its field on.
field_of() {
  awk -v kind="$1" -v id="$2" -v n="$3" '$1 == kind && $2 == id {
    text = $0
    for (i = 1; i < n; i++) sub(/^[^ ]* /, "", text)
    print text
    exit
  }'
}
text_of() { snapshot | field_of control "${ids[$1]}" 11; }

# --- Where the controls are --------------------------------------------------------------------
# By name: id (its TabIndex + 1), class, container, and its rectangle in twips in that container.
declare -A ids=() layout=()
while read -r name id class container left top width height; do
  ids[$name]=$id
  layout[$name]="$class $container $left $top $width $height"
done <<'TABLE'
Picture1 1 forms.PictureBox Form1 120 120 2175 2535
Frame1 2 Button Form1 2400 120 1935 2535
Frame3 3 Button Form1 4560 1560 2055 1095
Text1 4 Edit Frame3 120 240 1815 735
Frame4 5 Button Form1 5640 120 975 615
Combo1 6 ComboBox Frame4 120 240 735 300
Frame5 7 Button Form1 5640 840 975 615
Combo2 8 ComboBox Frame5 120 240 735 300
Frame2 9 Button Form1 4560 120 975 975
Option2 10 Button Frame2 120 600 735 255
Option1 11 Button Frame2 120 240 735 255
Label1 12 forms.Label Frame1 600 360 735 135
Label2 13 forms.Label Frame1 1320 480 135 735
Label3 14 forms.Label Frame1 1320 1320 135 735
Label4 15 forms.Label Frame1 600 2040 735 135
Label5 16 forms.Label Frame1 480 1320 135 735
Label6 17 forms.Label Frame1 480 480 135 735
Label7 18 forms.Label Frame1 600 1200 735 135
Label8 19 forms.Label Frame1 1560 2160 135 135
Command1 20 Button Form1 4560 1200 975 255
Text2 21 Edit Form1 120 2760 6495 270
TABLE
declare -A captions=(
  [Frame1]='点击区' [Frame3]='输出' [Frame4]='常用字符' [Frame5]='排列顺序' [Frame2]='极性'
  [Option2]='共阳' [Option1]='共阴' [Command1]='常用输出'
)
declare -A segment_labels=(
  [a]=Label1 [b]=Label2 [c]=Label3 [d]=Label4 [e]=Label5 [f]=Label6 [g]=Label7 [dp]=Label8
)
# Twips to pixels at the screen's density, as the program converts them.
screen_dpi=96
pixels() { echo $((($1 * screen_dpi + 720) / 1440)); }

start=$(snapshot)
read -r _ client_w client_h client_x client_y dpi resizable maximize minimize caption \
  <<<"$(grep '^window ' <<<"$start")"
expect "window title" "$title" "$caption"
if [ "${client_w}x$client_h" = 452x203 ] && [ "$dpi" = 96 ]; then
  pass "client area 452x203 at 96 DPI"
else
  fail "client area 452x203 at 96 DPI: got ${client_w}x$client_h at $dpi"
fi
expect "no resizing border, no maximise or minimise box" 000 "$resizable$maximize$minimize"

# Every control in its container, at its rectangle, with its caption.
for name in "${!layout[@]}"; do
  read -r class container left top width height <<<"${layout[$name]}"
  parent=0
  [ "$container" = Form1 ] || parent=${ids[$container]}
  wanted="$class $parent $(pixels "$left") $(pixels "$top") $(pixels "$width") $(pixels "$height")"
  got=$(field_of control "${ids[$name]}" 3 <<<"$start" | cut -d' ' -f1-6)
  expect "$name: $class in $container at $wanted" "$wanted" "$got"
  if [ -n "${captions[$name]:-}" ]; then
    expect "$name caption" "${captions[$name]}" "$(field_of control "${ids[$name]}" 11 <<<"$start")"
  fi
done

# Sets x and y to a point on the screen inside a control: its centre, its text field (left end)
# or its drop-down button (right end).
locate() {
  local class container left top width height l t w h
  read -r class container left top width height <<<"${layout[$1]}"
  l=$((client_x + $(pixels "$left")))
  t=$((client_y + $(pixels "$top")))
  if [ "$container" != Form1 ]; then
    read -r _ _ left top _ _ <<<"${layout[$container]}"
    l=$((l + $(pixels "$left")))
    t=$((t + $(pixels "$top")))
  fi
  w=$(pixels "$width")
  h=$(pixels "$height")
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

# Passes when the control shows the text within 5 s; the output follows on the next 100 ms tick.
expect_text() {
  local check=$1 name=$2 wanted=$3 deadline=$(($(now_ms) + 5000)) got
  while :; do
    got=$(text_of "$name")
    if [ "$got" = "$wanted" ]; then
      pass "$check"
      return 0
    fi
    [ "$(now_ms)" -lt "$deadline" ] || break
    sleep 0.05
  done
  fail "$check: $name expected '$wanted', got '$got'"
  return 1
}
# Passes when the control keeps the text for over five refresh ticks.
expect_steady() {
  local check=$1 name=$2 wanted=$3 until_ms=$(($(now_ms) + 600)) got
  while :; do
    got=$(text_of "$name")
    if [ "$got" != "$wanted" ]; then
      fail "$check: $name expected to stay '$wanted', got '$got'"
      return 1
    fi
    [ "$(now_ms)" -lt "$until_ms" ] || break
    sleep 0.1
  done
  pass "$check"
}

# --- Start state -------------------------------------------------------------------------------
expect_text "start code is 0x3F" Text1 0x3F || abort
start=$(snapshot)
check_start() {
  local name=$1 column=$2 wanted=$3 got
  got=$(field_of control "${ids[$name]}" "$column" <<<"$start")
  # A check state is one word; a text runs to the end of the line.
  if [ "$column" -lt 11 ]; then got=${got%% *}; fi
  expect "at start $name shows '$wanted'" "$wanted" "$got"
}
check_start Text2 11 "$welcome"
check_start Combo1 11 0
check_start Combo2 11 dp-a
check_start Option1 9 1
check_start Option2 9 0

# Each segment as the program holds it, as it is painted, and as MSAA tells it: fill, role,
# checked state and name. a..f are lit at start, g and dp dark.
check_segments() {
  local when=$1 lit_ones=$2 snap segment line fill resolved painted role state name wanted_fill
  snap=$(snapshot)
  for segment in a b c d e f g dp; do
    line=$(field_of segment "${ids[${segment_labels[$segment]}]}" 3 <<<"$snap")
    read -r fill resolved painted role state _ name <<<"$line"
    wanted_fill=$dark
    if [[ " $lit_ones " == *" $segment "* ]]; then wanted_fill=$lit; fi
    local checked=$(((state & checked_state) != 0))
    local wanted_checked=0
    if [ "$wanted_fill" = "$lit" ]; then wanted_checked=1; fi
    if [ "$fill" = "$wanted_fill" ] && [ "$painted" = "$resolved" ] && [ "$role" = "$check_box_role" ] &&
      [ "$checked" = "$wanted_checked" ] && [ "$name" = "segment $segment" ]; then
      pass "$when: segment $segment fill $fill painted $painted, a check box named '$name', checked $checked"
    else
      fail "$when: segment $segment: expected fill $wanted_fill painted as resolved, role $check_box_role, checked $wanted_checked, name 'segment $segment'; got '$line'"
    fi
  done
}
check_segments "at start" "a b c d e f"

# --- Segments ----------------------------------------------------------------------------------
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
  click "${segment_labels[$segment]}"
  expect_text "click on $segment gives $code" Text1 "$code"
  click "${segment_labels[$segment]}"
  expect_text "second click on $segment gives 0x3F again" Text1 0x3F
done

locate Label8
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
expect_steady "double click on dp toggles twice: code stays 0x3F" Text1 0x3F
locate Label8
xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 40)) $((y + 20)) mouseup 1
expect_steady "press on dp released outside it changes nothing" Text1 0x3F

# The default action a screen reader offers toggles a segment like a click, and each change of
# the lit state is announced once.
wine "$inspector" watch 2500 >"$work/events" 2>>"$work/inspector.log" &
watcher=$!
for _ in $(seq 50); do
  grep -q watching "$work/events" 2>/dev/null && break
  sleep 0.05
done
if wine "$inspector" action "${ids[Label7]}"; then
  expect_text "default action on g gives 0x7F" Text1 0x7F
else
  fail "default action on g done"
fi
click Label7
expect_text "click on g after its default action gives 0x3F" Text1 0x3F
click Option2
expect_text "common anode: 0xC0, and no segment announces a change" Text1 0xC0
click Option1
expect_text "common cathode again gives 0x3F" Text1 0x3F
wait "$watcher"
events=$(grep '^event' "$work/events" | tr '\n' ';')
wanted_events="event ${ids[Label7]} checked;event ${ids[Label7]} unchecked;"
expect "state changes announced: $wanted_events" "$wanted_events" "$events"

# --- The character list ------------------------------------------------------------------------
# The open list of a combo box is a window of its own.
popup_window() {
  local candidate
  for candidate in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    if [ "$candidate" != "$window" ] && [ "$(xdotool getwindowpid "$candidate" 2>/dev/null)" != "" ]; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}
# Opens a box's list with its button and clicks item `index` (from 0). The list opens scrolled
# to the item that matches the field, so where the item is shown is read from the box.
# shellcheck disable=SC2153 # X, Y, WIDTH and HEIGHT are set by the eval of the geometry
choose_from_list() {
  local box=$1 index=$2 popup='' deadline geometry previous='' top item_height
  click "$box" button
  deadline=$(($(now_ms) + 5000))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    if popup=$(popup_window); then
      geometry=$(xdotool getwindowgeometry --shell "$popup")
      [ "$geometry" = "$previous" ] && break
      previous=$geometry
    fi
    sleep 0.05
  done
  if [ -z "$popup" ] || [ "$geometry" != "$previous" ]; then
    fail "$box list opened"
    return 1
  fi
  eval "$geometry"
  read -r top _ item_height <<<"$(snapshot | field_of list "${ids[$box]}" 3)"
  # Out of sight the item is scrolled to with the wheel over the list, as a user does.
  local shown=$(((HEIGHT - 2) / item_height)) wheel
  while [ "$index" -lt "$top" ] || [ "$index" -ge $((top + shown)) ]; do
    wheel=5
    [ "$index" -lt "$top" ] && wheel=4
    xdotool mousemove $((X + WIDTH / 3)) $((Y + HEIGHT / 2)) click "$wheel"
    sleep 0.1
    read -r top _ <<<"$(snapshot | field_of list "${ids[$box]}" 3)"
    if [ "$(now_ms)" -ge "$deadline" ]; then
      fail "$box list scrolled to item $index"
      xdotool key Escape
      return 1
    fi
  done
  xdotool mousemove $((X + WIDTH / 3)) $((Y + 1 + item_height * (index - top) + item_height / 2)) click 1
  while popup_window >/dev/null; do
    if [ "$(now_ms)" -ge "$deadline" ]; then
      fail "$box list closed after the choice"
      xdotool key Escape
      return 1
    fi
    sleep 0.05
  done
}

choose_from_list Combo1 8
expect_text "\"8\" chosen from the character list with the mouse gives 0x7F" Text1 0x7F
expect_text "character field shows 8" Combo1 8
click Label8
expect_text "then dp gives 0xFF" Text1 0xFF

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

click Combo1 field
xdotool key ctrl+a
xdotool type 5
xdotool key Return
expect_text "typed 5 is in the character field" Combo1 5
expect_steady "typed 5 and Return change no segment: code stays 0x07" Text1 0x07
click Text1
expect_steady "leaving the field with 5 in it changes no segment" Text1 0x07

choose_from_list Combo1 1
expect_text "\"1\" chosen from the list darkens all but b and c: 0x06" Text1 0x06
choose_from_list Combo1 0
expect_text "\"0\" chosen from the character list gives 0x3F" Text1 0x3F

# --- Order and polarity ------------------------------------------------------------------------
choose_from_list Combo2 1
expect_text "order a-dp chosen from the list turns 0x3F into 0xFC" Text1 0xFC
choose_from_list Combo2 0
expect_text "order dp-a chosen again gives 0x3F" Text1 0x3F

click Command1
expect_text "common output for common cathode" Text2 "$cathode_table"
# The line is wider than its field; Ctrl+A selects all of it and Ctrl+C copies all of it.
click Text2 field
xdotool key ctrl+a ctrl+c
deadline=$(($(now_ms) + 5000))
while copied=$(wine "$inspector" clipboard 2>>"$work/inspector.log") &&
  [ "$copied" != "$cathode_table" ] && [ "$(now_ms)" -lt "$deadline" ]; do
  sleep 0.05
done
expect "Ctrl+A, Ctrl+C in the bottom line copies the whole table" "$cathode_table" "$copied"
click Option2
expect_text "common anode turns 0x3F into 0xC0" Text1 0xC0
click Command1
expect_text "common output for common anode" Text2 "$anode_table"

# --- The keyboard ------------------------------------------------------------------------------
# Tab visits the controls that take the focus in tab order, entering the option group at the
# selected option (now Option2).
focus_of() { snapshot | awk '$1 == "focus" { print $2 }'; }
click Text1
order=()
for _ in 1 2 3 4 5 6; do
  xdotool key Tab
  sleep 0.1
  focused=$(focus_of)
  for name in "${!ids[@]}"; do
    if [ "${ids[$name]}" = "$focused" ]; then focused=$name; fi
  done
  order+=("$focused")
done
expect "Tab order from Text1" "Combo1 Combo2 Option2 Command1 Text2 Text1" "${order[*]}"
click Option1
expect_text "common cathode again gives 0x3F" Text1 0x3F

# --- Closing -----------------------------------------------------------------------------------
click Text2
xdotool key alt+F4
deadline=$(($(now_ms) + 10000))
while kill -0 "$app_pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do
  sleep 0.05
done
if kill -0 "$app_pid" 2>/dev/null; then
  fail "program ends within 10 s of Alt+F4"
else
  wait "$app_pid"
  status=$?
  app_pid=''
  expect "closing the window ends the program with status 0" 0 "$status"
fi

# --- A screen of 144 DPI ------------------------------------------------------------------------
# The window and every control scale with the density: 1.5 times as many pixels for the same
# twips, and the window still works.
screen_dpi=144
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$screen_dpi" /f >/dev/null 2>&1
wine "$program" >>"$work/app.log" 2>&1 &
app_pid=$!
if window=$(wait_for_window '^Kelmora' 30); then
  expect_text "at 144 DPI the start code is 0x3F" Text1 0x3F
  scaled=$(snapshot)
  # The sizes tell, not the DPI: Wine answers 96 to another process asking for the window's.
  read -r _ client_w client_h client_x client_y _ <<<"$(grep '^window ' <<<"$scaled")"
  expect "at 144 DPI the client area is 678x305" 678x305 "${client_w}x$client_h"
  for name in Frame1 Label8 Combo2 Text2; do
    read -r class container left top width height <<<"${layout[$name]}"
    wanted="$(pixels "$left") $(pixels "$top") $(pixels "$width") $(pixels "$height")"
    expect "at 144 DPI $name is at $wanted" "$wanted" \
      "$(field_of control "${ids[$name]}" 5 <<<"$scaled" | cut -d' ' -f1-4)"
  done
  click Label7
  expect_text "at 144 DPI a click on g gives 0x7F" Text1 0x7F
  click Text2
  xdotool key alt+F4
  deadline=$(($(now_ms) + 10000))
  while kill -0 "$app_pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do
    sleep 0.05
  done
  check "at 144 DPI closing ends the program with status 0" wait "$app_pid"
  app_pid=''
else
  fail "at 144 DPI the window shown within 30 s"
fi

finish
