#!/usr/bin/env bash
# The long run of every fuzz target: 10 minutes or 2 million executions each,
# whichever comes first, with the figures per target (see scripts/fuzz.sh).
set -euo pipefail
exec "$(dirname "$0")/fuzz.sh" 600 2000000 "$@"
