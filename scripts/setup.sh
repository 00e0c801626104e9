#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the missing Debian packages of the purposes named
# (see packages.txt), then configures the default preset; the caller builds what it needs.
# Sourced, so it sees the caller's set -e:
#
#   source scripts/setup.sh run        the programs alone
#   source scripts/setup.sh run test   the programs and the tests
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here" || return 1

scripts/packages.sh install "$@"

# The tests are configured only where their packages are: a build folder that has them keeps
# them, so that ./run.sh after ./test.sh does not take them away.
tests=()
if [[ " $* " == *" test "* ]]; then
  tests=(-DSEGCODE_BUILD_TESTS=ON)
elif ! grep -qs '^SEGCODE_BUILD_TESTS:BOOL=ON$' build/CMakeCache.txt; then
  tests=(-DSEGCODE_BUILD_TESTS=OFF)
fi

# CI builds treat warnings as errors. The value is given every time, not only under CI: the cache
# would otherwise keep CI's setting for the user's next build in the same folder.
werror=OFF
if [ "${CI:-}" = "true" ]; then
  werror=ON
fi
cmake --preset default "-DSEGCODE_WARNINGS_AS_ERRORS=$werror" "${tests[@]}"
