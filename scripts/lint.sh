#!/usr/bin/env bash
# Static checks on a configured default build: the logic must not see Qt, and clang-tidy (with the
# committed .clang-tidy) must find nothing in logic/, forms/, window/ and cli/.
# Usage: scripts/lint.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "lint: $database is missing; configure the default preset first" >&2
  exit 1
fi

# The logic is plain C++: no Qt include directory may reach its sources or its tests. CMake
# writes each entry's "command" line before its "file" line.
if ! grep -qE '"file": ".*/logic/[^/]+\.cpp"' "$database"; then
  echo "lint: no logic sources in $database" >&2
  exit 1
fi
qt_in_logic=$(awk '
  /"command":/ { command = $0 }
  /"file":/ && /\/logic\// && command ~ /[Qq]t6|\/Qt[A-Z][A-Za-z]*/ { print }' "$database")
if [ -n "$qt_in_logic" ]; then
  echo "lint: Qt is on the include path of the logic:" >&2
  echo "$qt_in_logic" >&2
  exit 1
fi
echo "lint: no Qt on the include path of the logic"

mapfile -t sources < <(find logic forms window cli -maxdepth 1 -name '*.cpp' | sort)
echo "clang-tidy: ${#sources[@]} files"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# One file per process, as many at once as there are cores; any finding is an error.
status=0
printf '%s\0' "${sources[@]}" |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$build" --quiet >"$log" 2>&1 || status=$?
# Each run counts the warnings it suppressed in third-party headers; only findings are news.
grep -v ' warnings\? generated\.$' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings above" >&2
  exit 1
fi
echo "clang-tidy: clean"
