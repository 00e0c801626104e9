#!/usr/bin/env bash
# The README's CMakeLists.txt and main.c for firmware, exactly as printed there: configured and
# built with segcode-cli on PATH, the program made from the generated header run.
#
#   cmake_example_test.sh README SEGCODE_CLI
set -uo pipefail
readme=$1 cli=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/segcode-cmake-example.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

# block LANGUAGE: the first fenced block of that language in the README.
block() {
  awk -v fence="\`\`\`$1" '$0 == fence { inside = 1; next } inside && $0 == "```" { exit }
    inside { print }' "$readme"
}
mkdir "$work/src"
block cmake >"$work/src/CMakeLists.txt"
block c >"$work/src/main.c"
for file in CMakeLists.txt main.c; do
  if [[ ! -s $work/src/$file ]]; then
    echo "FAIL: the README has no $file block"
    exit 1
  fi
done

PATH="$(dirname "$cli"):$PATH"
export PATH
if ! cmake -S "$work/src" -B "$work/build" -G Ninja >"$work/log" 2>&1 ||
  ! cmake --build "$work/build" >>"$work/log" 2>&1; then
  cat "$work/log"
  echo "FAIL: the README's CMakeLists.txt does not configure and build"
  exit 1
fi
got=$("$work/build/firmware")
wanted="$("$cli" table --wiring max7219 -f hex 0123456789) ($("$cli" table --all -f hex | wc -w) codes)"
if [[ $got != "$wanted" ]]; then
  echo "FAIL: the firmware printed '$got', not '$wanted'"
  exit 1
fi
echo "the README's CMakeLists.txt builds the firmware with its font header: $got"
