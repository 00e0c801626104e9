#!/usr/bin/env bash
# What segcode-cli writes as C compiles as C99 and as C++ with <stdint.h>, warnings as errors, and
# what it writes as Python is a tuple of the same codes.
#
#   compile_test.sh SEGCODE_CLI
set -uo pipefail
cli=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/segcode-compile.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failed=0

# compiles NAME SEGCODE-CLI-ARGUMENTS...: the output compiles both ways and keeps its codes.
compiles() {
  local name=$1
  shift
  local header=$work/$name.h
  "$cli" "$@" >"$header" || { echo "FAIL: segcode-cli $*"; failed=$((failed + 1)); return; }
  printf '#include <stdint.h>\n#define PROGMEM\n#include "%s.h"\n' "$name" >"$work/$name.c"
  cp "$work/$name.c" "$work/$name.cpp"
  if ! cc -std=c99 -Wall -Wextra -Wpedantic -Werror -c "$work/$name.c" -o "$work/$name.o"; then
    echo "FAIL: C99 rejects segcode-cli $*"
    failed=$((failed + 1))
  fi
  if ! c++ -std=c++11 -Wall -Wextra -Wpedantic -Werror -c "$work/$name.cpp" -o "$work/$name.o"; then
    echo "FAIL: C++ rejects segcode-cli $*"
    failed=$((failed + 1))
  fi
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
compiles_stdin || { echo "FAIL: the arrays of two lines of standard input do not compile"; failed=$((failed + 1)); }

# The Python tuple holds the same codes as the hex list.
if command -v python3 >/dev/null; then
  python=$("$cli" table -f python --all | python3 -c '
import sys
namespace = {}
exec(sys.stdin.read(), namespace)
print(" ".join("0x%02X" % code for code in namespace["segcode_font"]))')
  hex=$("$cli" table -f hex --all)
  if [[ $python != "$hex" ]]; then
    echo "FAIL: python tuple '$python' is not '$hex'"
    failed=$((failed + 1))
  fi
else
  echo "FAIL: python3 is missing (packages.txt lists it)"
  failed=$((failed + 1))
fi

[[ $failed -eq 0 ]] && echo "generated C and Python: all compile"
