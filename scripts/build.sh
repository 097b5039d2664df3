#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info, Ninja, two jobs).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZL604_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" -j2
