#!/usr/bin/env bash
# Checks the Windows ZIP as a user gets it: `cpack` into a fresh folder, then exactly the files
# a user needs under one folder, and the program run from where it was unpacked.
#
#   zip_test.sh BUILD_DIR PACKAGE_NAME VERSION EMULATOR...
#
# EMULATOR is the build's command for running a Windows program (Wine on Linux).
set -uo pipefail

build=$1 name=$2 version=$3
shift 3
emulator=("$@")

failed=0
fail() {
  failed=$((failed + 1))
  echo "FAIL: $*"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/segcode-zip.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
zip="$work/out/$name.zip"
if [ ! -f "$zip" ]; then
  echo "FAIL: no $name.zip; cpack made: $(ls "$work/out")"
  exit 1
fi

listing=$(cd "$work" && cmake -E tar tf "$zip" | grep -v '/$' | sort)
expected=$(printf '%s\n' "$name/LICENSE.txt" "$name/README.txt" "$name/segcode-cli.exe")
if [ "$listing" != "$expected" ]; then
  fail "the ZIP holds"$'\n'"$listing"$'\n'"instead of"$'\n'"$expected"
fi

mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip") || fail "the ZIP does not unpack"
folder="$work/unpacked/$name"
cmp -s "$folder/LICENSE.txt" "$(dirname "$0")/../../LICENSE" || fail "LICENSE.txt is not the licence"
grep -q 'Linux-only' "$folder/README.txt" || fail "the README does not say the window is Linux-only"

# The unpacked program runs by itself: nothing of the build folder beside it.
got=$("${emulator[@]}" "$folder/segcode-cli.exe" --version 2>&1)
[ "$got" = "segcode-cli $version" ] || fail "--version from the ZIP gave '$got'"
got=$("${emulator[@]}" "$folder/segcode-cli.exe" encode -w max7219 0 2>&1)
[ "$got" = "0x7E" ] || fail "encode from the ZIP gave '$got'"

[ "$failed" -eq 0 ] && echo "ok: $name.zip"
[ "$failed" -eq 0 ]
