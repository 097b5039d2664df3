#!/usr/bin/env bash
# Builds the programs alone (no tests) in build-package/ and makes the Debian
# package there: build-package/zl604tools_<version>_<arch>.deb.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZL604_PACKAGE_DIR:-$here/build-package}"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DZL604_BUILD_TESTS=OFF -DZL604_BUILD_BENCHMARKS=OFF "$@" >/dev/null
cmake --build "$build" -j2
cd "$build"
cpack -G DEB
