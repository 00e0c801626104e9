#!/usr/bin/env bash
# Installs what is missing, builds, and opens the window.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
exec ./build/segcode "$@"
