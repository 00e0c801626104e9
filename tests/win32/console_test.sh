#!/usr/bin/env bash
# segcode-cli.exe in a console rather than writing to files: what it shows and what is typed into
# it must be the same UTF-8 text to the user whatever the console's code page. script(1) gives
# Wine a terminal, which Wine turns into the program's console; its code page is not UTF-8.
#
#   console_test.sh PROGRAM.exe CONSOLE_MODE.exe EMULATOR...
set -uo pipefail
# shellcheck source=../lib/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/check.sh"
program=$1
console_mode=$2
shift 2
emulator=("$@")

# Runs the emulator with ARGS in a terminal, typing what comes on standard input, and prints what
# the terminal showed without the cursor codes and carriage returns. The program is ended after
# a few seconds (console_seconds) if it is still waiting for input.
in_console() {
  local command
  command=$(printf '%q ' "${emulator[@]}" "$@")
  timeout "${console_seconds:-4}" script -qec "$command" /dev/null 2>/dev/null |
    sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/\r//g'
}

# What this proves depends on the console not being set to UTF-8 already.
page=$(in_console cmd /c chcp </dev/null)
case "$page" in
  *65001*) fail "the console is not UTF-8 already: $page" ;;
  *) pass "the console is not UTF-8 already: ${page//$'\n'/}" ;;
esac

# shows CHECK TEXT PATTERN: passed when TEXT matches the glob PATTERN.
shows() {
  # shellcheck disable=SC2053 # the pattern is a glob on purpose
  if [[ $2 == $3 ]]; then pass "$1"; else fail "$1: the console showed '$2'"; fi
}

got=$(in_console "$program" decode --no-art 0x63 </dev/null)
shows "decode 0x63 shows the segments and the degree sign" "$got" "*b f g*°"
[[ $got != *'Â'* ]] || fail "decode 0x63 shows no 'Â': '$got'"

# A console is a terminal: decode draws the digits.
shows "decode in a console draws the digit" "$(in_console "$program" decode 0x5C </dev/null)" \
  "*|_|*0x5C*"

# Errors go to the console too, naming the argument as it was typed.
shows "the error line names the argument" \
  "$(in_console "$program" encode -w 'dp,°' 1 </dev/null)" \
  "*--wiring 'dp,°': '°' is not a segment name*"

# Typed text: the line is encoded as soon as Enter is pressed.
got=$( (
  sleep 1
  printf '°C\r'
  sleep 1.5
) | in_console "$program" encode)
shows "typing °C gives its codes" "$got" "*0x63 0x39*"
# animate --play switches the console to cursor controls while it plays, draws the frames over
# each other rather than side by side, and gives the console its mode back at the end, also when
# Ctrl+C ends it. console_mode.exe reports the modes before, during and after.
plays() {
  local check=$1 got modes before during after
  got=$2
  modes=$(grep -o 'modes:[0-9a-f,]*' <<<"$got")
  IFS=, read -r before during after _ <<<"${modes#modes:}"
  if [[ -z $after ]]; then
    fail "$check: no modes reported: '$got'"
  elif ((!(0x$before & 4) && (0x$during & 4) && 0x$after == 0x$before)); then
    pass "$check: the mode went from $before to $during and back"
  else
    fail "$check: the modes were $before, $during, $after"
  fi
}
play=("$console_mode" "$program" animate --board tm1637-4 --spinner --art --play)
got=$(in_console "${play[@]}" --frames 5 --step-ms 40 </dev/null)
plays "--play in a console" "$got"
# Side by side, the third frame's row of c segments would run on into the fourth frame's row.
drawing=${got%%modes:*}
if [[ $drawing == *" _   _   _   _"* && $drawing != *"|    _   _"* ]]; then
  pass "--play in a console draws one frame at a time"
else
  fail "--play in a console draws one frame at a time: '$drawing'"
fi
got=$( (
  sleep 3
  printf '\003'
  sleep 3
) | console_seconds=10 in_console "${play[@]}" --frames 1000 --step-ms 40)
plays "--play ended by Ctrl+C" "$got"
finish
