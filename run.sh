#!/usr/bin/env bash
# Installs what is missing, builds and starts the program with the simulated System.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
build="${ZL604_BUILD_DIR:-$here/build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting under a virtual display (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/src/app/zl604tools" "$@"
fi
exec "$build/src/app/zl604tools" "$@"
