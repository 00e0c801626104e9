#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh" run test
cmake --build --preset default
ctest --preset default -j "$(nproc)" "$@"
