#!/usr/bin/env bash
# What segcode-cli writes as C compiles as C99 and as C++ with <stdint.h>, warnings as errors, and
# what it writes as Python is a tuple of the same codes.
#
#   compile_test.sh SEGCODE_CLI
set -uo pipefail
# shellcheck source=../lib/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/check.sh"
cli=$1
make_work segcode-compile

# writes FILE COMMAND...: COMMAND with its output in FILE.
writes() {
  local file=$1
  shift
  "$@" >"$file"
}

# compiles NAME SEGCODE-CLI-ARGUMENTS...: the output compiles both ways and keeps its codes.
compiles() {
  local name=$1
  shift
  local header=$work/$name.h
  check "segcode-cli $* runs" writes "$header" "$cli" "$@" || return
  printf '#include <stdint.h>\n#define PROGMEM\n#include "%s.h"\n' "$name" >"$work/$name.c"
  cp "$work/$name.c" "$work/$name.cpp"
  check "C99 takes segcode-cli $*" \
    cc -std=c99 -Wall -Wextra -Wpedantic -Werror -c "$work/$name.c" -o "$work/$name.o"
  check "C++ takes segcode-cli $*" \
    c++ -std=c++11 -Wall -Wextra -Wpedantic -Werror -c "$work/$name.cpp" -o "$work/$name.o"
}

compiles default table
compiles all table --all -w max7219 --anode --name font_all
compiles progmem table --progmem --no-tails --hooked-seven
compiles lines encode -f c --unknown blank "*/ 12.34" "x/*y" "°C"
printf 'HELP\n-12.5\n' | "$cli" encode -f c >"$work/stdin.h"
compiles_stdin() {
  printf '#include <stdint.h>\n#include "stdin.h"\nconst uint8_t* all[] = {segcode_text, segcode_text_2};\n' >"$work/stdin.c"
  cc -std=c99 -Wall -Wextra -Wpedantic -Werror -c "$work/stdin.c" -o "$work/stdin.o"
}
check "the arrays of two lines of standard input compile" compiles_stdin

# The Python tuple holds the same codes as the hex list.
if command -v python3 >/dev/null; then
  python=$("$cli" table -f python --all | python3 -c '
import sys
namespace = {}
exec(sys.stdin.read(), namespace)
print(" ".join("0x%02X" % code for code in namespace["segcode_font"]))')
  expect "the python tuple holds the codes of the hex list" "$("$cli" table -f hex --all)" "$python"
else
  fail "python3 is missing (packages.txt lists it)"
fi
finish
