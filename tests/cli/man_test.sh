#!/usr/bin/env bash
# The man pages must be clean under `mandoc -T lint`. The two pages refer to each other and are
# installed together, so mandoc's note that the other one is not installed yet is not a finding.
#
#   man_test.sh PAGE...
set -uo pipefail
# shellcheck source=../lib/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/check.sh"
findings=$(mandoc -T lint "$@" 2>&1 |
  grep -Ev 'STYLE: referenced manual not found: Xr segcode(-cli)? 1( \([0-9]+ times\))?$')
expect "mandoc -T lint $*: no finding" "" "$findings"
finish
