#!/usr/bin/env bash
# segcode-cli.exe in a console rather than writing to files: what it shows and what is typed into
# it must be the same UTF-8 text to the user whatever the console's code page. script(1) gives
# Wine a terminal, which Wine turns into the program's console; its code page is not UTF-8.
#
#   console_test.sh PROGRAM.exe EMULATOR...
set -uo pipefail
program=$1
shift
emulator=("$@")

failed=0
fail() {
  failed=$((failed + 1))
  echo "FAIL: $*"
}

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
*65001*) fail "the console is already UTF-8: $page" ;;
esac

got=$(in_console "$program" decode --no-art 0x63 </dev/null)
[[ $got == *$'b f g'*'°' && $got != *'Â'* ]] || fail "decode 0x63 showed '$got'"

# A console is a terminal: decode draws the digits.
got=$(in_console "$program" decode 0x5C </dev/null)
[[ $got == *'|_|'*'0x5C'* ]] || fail "decode in a console drew no digit: '$got'"

# Errors go to the console too, naming the argument as it was typed.
got=$(in_console "$program" encode -w 'dp,°' 1 </dev/null)
[[ $got == *"--wiring 'dp,°': '°' is not a segment name"* ]] || fail "the error line was '$got'"

# Typed text: the line is encoded as soon as Enter is pressed.
got=$( (
  sleep 1
  printf '°C\r'
  sleep 1.5
) | in_console "$program" encode)
[[ $got == *'0x63 0x39'* ]] || fail "typing °C gave '$got'"

[ "$failed" -eq 0 ] && echo "ok: UTF-8 in and out of a console (${page//$'\n'/})"
[ "$failed" -eq 0 ]
