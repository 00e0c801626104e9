#!/usr/bin/env bash
# segcode-cli.exe in a console rather than writing to files: what it shows and what is typed into
# it must be the same UTF-8 text to the user whatever the console's code page. script(1) gives
# Wine a terminal, which Wine turns into the program's console; its code page is not UTF-8.
#
#   console_test.sh PROGRAM.exe EMULATOR...
set -uo pipefail
# shellcheck source=../lib/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/check.sh"
program=$1
shift
emulator=("$@")

# Runs the emulator with ARGS in a terminal, typing what comes on standard input, and prints what
# the terminal showed without the cursor codes and carriage returns. The program is ended after
# a few seconds if it is still waiting for input.
in_console() {
  local command
  command=$(printf '%q ' "${emulator[@]}" "$@")
  timeout 4 script -qec "$command" /dev/null 2>/dev/null |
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
finish
