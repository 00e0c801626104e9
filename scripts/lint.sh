#!/usr/bin/env bash
# Static checks: the logic must not see Qt; clang-tidy (with the committed .clang-tidy) must find
# nothing in any source of the project that the given build compiles (the program, the tools, the
# tests and, where the build has them, the benchmarks); clang-format (with the committed
# .clang-format) must leave every C and C++ file as it is; and shellcheck must find nothing in any
# shell script. The Win32 backend has no compile database here; the Windows build's warnings
# check it.
# Usage: scripts/lint.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "lint: $database is missing; configure the default preset first" >&2
  exit 1
fi
for tool in clang-tidy clang-format shellcheck; do
  command -v "$tool" >/dev/null || {
    echo "lint: $tool is missing (packages.txt lists it)" >&2
    exit 1
  }
done
status=0

# The logic is plain C++: no Qt include directory may reach its sources or its tests. CMake
# writes each entry's "command" line before its "file" line.
if ! grep -qE '"file": ".*/logic/[a-z]+/[^/]+\.cpp"' "$database"; then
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

# The window's calculator sits on the general logic, never under it: nothing outside
# logic/calculator/ includes it but the window, the command's common-output line and the tests.
upward=$(git grep -n '#include "calculator/' -- logic ':!logic/calculator' || true)
if [ -n "$upward" ]; then
  echo "lint: the general logic includes the window's calculator:" >&2
  echo "$upward" >&2
  exit 1
fi
echo "lint: the general logic does not include the window's calculator"

# Every committed C and C++ file, and every shell script: those named .sh, and those whose first
# line runs bash or sh.
mapfile -t code < <(git ls-files '*.cpp' '*.h' '*.c' | sort)
mapfile -t scripts < <(git ls-files | while read -r file; do
  if [[ $file == *.sh ]] || { [ -f "$file" ] && head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b'; }; then
    echo "$file"
  fi
done | sort -u)

# clang-tidy on the committed sources that the build compiles, the generated ones (moc, resources)
# left out; the others are named, as this build does not check them.
top=$(pwd)
mapfile -t compiled < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database" | sort -u)
sources=()
unchecked=()
for file in "${code[@]}"; do
  [[ $file == *.h ]] && continue
  if printf '%s\n' "${compiled[@]}" | grep -Fxq "$top/$file"; then
    sources+=("$file")
  else
    unchecked+=("$file")
  fi
done
echo "clang-tidy: ${#sources[@]} files"
if [ ${#unchecked[@]} -gt 0 ]; then
  echo "clang-tidy: not compiled by $build, so not checked here: ${unchecked[*]}"
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# One file per process, as many at once as there are cores; any finding is an error.
tidy_status=0
printf '%s\0' "${sources[@]}" |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$build" --quiet >"$log" 2>&1 || tidy_status=$?
# Each run counts the warnings it suppressed in third-party headers; only findings are news.
grep -v ' warnings\? generated\.$' "$log" || true
if [ "$tidy_status" -ne 0 ]; then
  echo "clang-tidy: findings above" >&2
  status=1
else
  echo "clang-tidy: clean"
fi

# clang-format of this release, as it would format each file.
if clang-format --dry-run -Werror "${code[@]}"; then
  echo "clang-format $(clang-format --version | grep -oE '[0-9]+\.[0-9.]+' | head -n 1): ${#code[@]} files formatted"
else
  echo "clang-format: the files above are not formatted; run clang-format -i on them" >&2
  status=1
fi

# .shellcheckrc has it follow the files the scripts source.
if shellcheck "${scripts[@]}"; then
  echo "shellcheck $(shellcheck --version | sed -n 's/^version: //p'): ${#scripts[@]} scripts clean"
else
  echo "shellcheck: findings above" >&2
  status=1
fi
exit "$status"
