#!/usr/bin/env bash
# Checks the Windows ZIP as a user gets it: `cpack` into a fresh folder, then exactly the files
# a user needs under one folder, and the program run from where it was unpacked.
#
#   zip_test.sh BUILD_DIR PACKAGE_NAME VERSION "PROGRAM.exe;..." EMULATOR...
#
# PROGRAM.exe;... are the file names of the programs the ZIP must hold; EMULATOR is the build's
# command for running a Windows program (Wine on Linux).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../tests/lib/check.sh
source "$here/../../tests/lib/check.sh"

build=$1 name=$2 version=$3
IFS=';' read -r -a programs <<<"$4"
shift 4
emulator=("$@")

make_work segcode-zip

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  abort "cpack"
fi
zip="$work/out/$name.zip"
[ -f "$zip" ] || abort "no $name.zip; cpack made: $(ls "$work/out")"

listing=$(cd "$work" && cmake -E tar tf "$zip" | grep -v '/$' | sort)
expected=$(for file in LICENSE.txt README.txt "${programs[@]}"; do echo "$name/$file"; done | sort)
expect "the ZIP holds the programs, the licence and the README" "$expected" "$listing"

mkdir "$work/unpacked"
unpack() { (cd "$work/unpacked" && cmake -E tar xf "$zip"); }
check "the ZIP unpacks" unpack
folder="$work/unpacked/$name"
check "LICENSE.txt is the licence" cmp -s "$folder/LICENSE.txt" "$here/../../LICENSE"
check "the README says how to start the window" grep -q '^segcode\.exe' "$folder/README.txt"

# The unpacked program runs by itself: nothing of the build folder beside it.
expect "--version from the ZIP" "segcode-cli $version" \
  "$("${emulator[@]}" "$folder/segcode-cli.exe" --version 2>&1)"
expect "encode from the ZIP" 0x7E "$("${emulator[@]}" "$folder/segcode-cli.exe" encode -w max7219 0 2>&1)"
finish
