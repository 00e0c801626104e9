#!/usr/bin/env bash
# The README's CMakeLists.txt and main.c for firmware, exactly as printed there: configured and
# built with segcode-cli on PATH, the program made from the generated header run.
#
#   cmake_example_test.sh README SEGCODE_CLI
set -uo pipefail
# shellcheck source=../lib/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/check.sh"
readme=$1 cli=$2
make_work segcode-cmake-example

# block LANGUAGE: the first fenced block of that language in the README.
block() {
  awk -v fence="\`\`\`$1" '$0 == fence { inside = 1; next } inside && $0 == "```" { exit }
    inside { print }' "$readme"
}
mkdir "$work/src"
block cmake >"$work/src/CMakeLists.txt"
block c >"$work/src/main.c"
for file in CMakeLists.txt main.c; do
  [[ -s $work/src/$file ]] || abort "the README has a $file block"
done

PATH="$(dirname "$cli"):$PATH"
export PATH
if ! cmake -S "$work/src" -B "$work/build" -G Ninja >"$work/log" 2>&1 ||
  ! cmake --build "$work/build" >>"$work/log" 2>&1; then
  cat "$work/log"
  abort "the README's CMakeLists.txt configures and builds"
fi
got=$("$work/build/firmware")
wanted="$("$cli" table --wiring max7219 -f hex 0123456789) ($("$cli" table --all -f hex | wc -w) codes)"
expect "the README's firmware prints its font header's codes" "$wanted" "$got"
finish
