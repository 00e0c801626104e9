#!/usr/bin/env bash
# Installs what is missing, builds the two programs, and opens the window.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh" run
# The two programs and what installing them takes (man pages, docs), not the tests.
cmake --build --preset default --target segcode_packaged
cat >&2 <<'TEXT'
Built build/segcode (the window) and build/cli/segcode-cli (the command). To have both on PATH,
with their man pages and the command's bash completion:
    cmake --install build --prefix ~/.local
    export PATH="$HOME/.local/bin:$PATH"    # in ~/.bashrc too; Debian's ~/.profile adds it at login
TEXT
exec ./build/segcode "$@"
