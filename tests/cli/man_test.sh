#!/usr/bin/env bash
# The man pages must be clean under `mandoc -T lint`. The two pages refer to each other and are
# installed together, so mandoc's note that the other one is not installed yet is not a finding.
#
#   man_test.sh PAGE...
set -uo pipefail
findings=$(mandoc -T lint "$@" 2>&1 |
  grep -Ev 'STYLE: referenced manual not found: Xr segcode(-cli)? 1( \([0-9]+ times\))?$')
if [[ -n $findings ]]; then
  echo "$findings"
  exit 1
fi
echo "mandoc -T lint: clean"
