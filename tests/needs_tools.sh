#!/usr/bin/env bash
# Runs a test's command when every program it needs is installed. Otherwise it names the missing
# ones and exits with 77, which the test's SKIP_RETURN_CODE turns into "skipped" in CTest: a test
# that cannot run is neither passed nor failed.
#
#   needs_tools.sh PROGRAM... -- COMMAND...
set -uo pipefail
missing=()
while [[ $# -gt 0 && $1 != -- ]]; do
  command -v "$1" >/dev/null || missing+=("$1")
  shift
done
shift
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "skipped: ${missing[*]} not installed (packages.txt lists the packages; ./test.sh installs them)"
  exit 77
fi
exec "$@"
