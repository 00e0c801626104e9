#!/usr/bin/env bash
# Checks the version information of each Windows program as Explorer's Properties read it, through
# Windows' own version API under Wine: the one release version throughout, the names, and the
# same version as `segcode-cli --version` prints; and no link time in the programs' headers.
#
#   version_test.sh PROBE.exe VERSION LICENSE PROGRAM.exe... -- EMULATOR...
#
# PROBE.exe is release_probe; LICENSE gives the copyright line the programs must carry.
set -uo pipefail
# shellcheck source=../../tests/lib/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/lib/check.sh"

probe=$1 version=$2 license=$3
shift 3
programs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  programs+=("$1")
  shift
done
shift
emulator=("$@")

copyright=$(grep -m 1 '^Copyright ' "$license")
fixed="$version.0"
descriptions=()
for program in "${programs[@]}"; do
  file=$(basename "$program")
  name=${file%.exe}
  # The header's link time, 4 bytes at 8 past the PE header that the word at 0x3C points to: 0,
  # or two builds of the same source would differ.
  header=$(od -An -tu4 -j 60 -N 4 "$program" | tr -d ' ')
  stamp=$(od -An -tu4 -j $((header + 8)) -N 4 "$program" | tr -d ' ')
  [ "$stamp" = 0 ] || fail "$file: the header holds a link time ($stamp), not 0"
  if ! info=$("${emulator[@]}" "$probe" version "$program" 2>&1); then
    fail "$file: $info"
    continue
  fi
  info=${info//$'\r'/}
  # Every item of the table must be there with exactly this value.
  while IFS='|' read -r key want; do
    got=$(sed -n "s/^$key=//p" <<<"$info")
    [ "$got" = "$want" ] || fail "$file: $key is '$got', not '$want'"
  done <<EOF
fixed.file|$fixed
fixed.product|$fixed
translation|040904b0
ProductName|segcode
ProductVersion|$version
FileVersion|$version
OriginalFilename|$file
InternalName|$name
CompanyName|segcode developers
LegalCopyright|$copyright
EOF
  description=$(sed -n 's/^FileDescription=//p' <<<"$info")
  [ -n "$description" ] || fail "$file: no FileDescription"
  descriptions+=("$description")
done
# Explorer names a program by its description: the two must not look the same.
if [ "${#descriptions[@]}" -ge 2 ] && [ "${descriptions[0]}" = "${descriptions[1]}" ]; then
  fail "both programs are described as '${descriptions[0]}'"
fi

# The command says the version its file carries.
for program in "${programs[@]}"; do
  [ "$(basename "$program")" = segcode-cli.exe ] || continue
  got=$("${emulator[@]}" "$program" --version 2>&1)
  [ "${got//$'\r'/}" = "segcode-cli $version" ] || fail "segcode-cli --version gave '$got'"
done

# The checks above speak only when they fail.
if [ "$failed" -eq 0 ]; then pass "version information of ${#programs[@]} programs"; fi
finish
