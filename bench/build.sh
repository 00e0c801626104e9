#!/usr/bin/env bash
# Builds what a benchmark measures in a build folder, with the benchmarks' own programs (the
# floors the start-up figures are measured against), which a build has only where benchmarks are
# asked for. A folder that is configured already keeps its own choices and gains the benchmarks;
# a new one is configured with the default preset.
#
#   bench/build.sh BUILD_DIR TARGET...
#
# Exits 2 when the build fails, after its output, as the benchmarks do on a set-up error.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=$1
shift
configure=(cmake -B "$build" -DSEGCODE_BUILD_BENCH=ON)
if [ ! -f "$build/CMakeCache.txt" ]; then
  configure=(cmake --preset default -B "$build" -DSEGCODE_BUILD_BENCH=ON)
fi
if ! log=$("${configure[@]}" 2>&1 && cmake --build "$build" --target "$@" 2>&1); then
  echo "$log" >&2
  echo "${0##*/}: building $* in $build failed" >&2
  exit 2
fi
