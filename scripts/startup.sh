#!/usr/bin/env bash
# The start-up time of zl604tools against a minimal Qt Widgets program that
# shows one empty main window (tools/startup/minimal.cpp), side by side under a
# virtual display.
#
# The programs quit as soon as their main window is exposed (ZL604_STARTUP_PROBE)
# and report the time of the exposure; a run's time is from its launch to that
# moment. They also report the processor time they used until then, which a
# busy machine disturbs less. Every run gets a fresh settings folder (the
# program's first start).
# A third program, tools/startup/sequence.cpp, starts the way zl604tools must
# (hourglass pointer, an info notice shown before the main window is made, a
# main window with a menu and a line of text) and does nothing else: its ratio
# to the minimal program is what the start-up sequence itself costs.
# The runs come in rounds of one run of each program, the order rotating from
# round to round, so that a machine getting busier or quieter meets all alike;
# one round before them warms the caches and is not counted. Printed: each
# program's median and the ratios of the medians.
#
# Usage: scripts/startup.sh [ROUNDS]  (default 20; ZL604_BUILD_DIR: the build folder,
#        ZL604_NO_BUILD=1: measure what is built)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZL604_BUILD_DIR:-$here/build}"
rounds="${1:-20}"

if [ -z "${ZL604_STARTUP_INNER:-}" ]; then
  if [ -z "${ZL604_NO_BUILD:-}" ]; then
    cmake -S "$here" -B "$build" -G Ninja >/dev/null
    cmake --build "$build" -j2 --target zl604tools zl604_startup_minimal zl604_startup_sequence
  fi
  # One virtual display for every run, so that its own start is measured by none.
  ZL604_STARTUP_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$0" "$@"
fi

program="$build/src/app/zl604tools"
minimal="$build/tools/zl604_startup_minimal"
sequence="$build/tools/zl604_startup_sequence"
for p in "$program" "$minimal" "$sequence"; do
  [ -x "$p" ] || { echo "not built: $p" >&2; exit 1; }
done

export QT_QPA_PLATFORM=xcb ZL604_STARTUP_PROBE=1
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# One run: microseconds from the launch to the exposure of the main window, and
# the microseconds of processor time used until then.
measure() {
  local config="$scratch/config.$RANDOM$RANDOM"
  mkdir -p "$config"
  local launched="$EPOCHREALTIME"
  local out
  out="$(XDG_CONFIG_HOME="$config" "$1" 2>/dev/null)" || { echo "failed: $1" >&2; exit 1; }
  rm -rf "$config"
  [[ "$out" =~ exposed_ns=([0-9]+)\ cpu_ns=([0-9]+) ]] || { echo "no exposure reported by $1" >&2; exit 1; }
  # $EPOCHREALTIME is seconds.microseconds.
  echo "$(( BASH_REMATCH[1] / 1000 - ${launched/./} )) $(( BASH_REMATCH[2] / 1000 ))"
}

# The median of one column of the runs, in milliseconds.
median() { awk -v c="$1" '{ print $c }' | sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'; }

names=(program minimal sequence)
paths=("$program" "$minimal" "$sequence")
for n in 0 1 2; do
  measure "${paths[$n]}" >/dev/null
  : >"$scratch/${names[$n]}"
done
for ((i = 0; i < rounds; ++i)); do
  for ((j = 0; j < 3; ++j)); do
    n=$(( (i + j) % 3 ))
    measure "${paths[$n]}" >>"$scratch/${names[$n]}"
  done
done

for n in program minimal sequence; do
  printf -v "${n}_ms" '%s' "$(median 1 <"$scratch/$n")"
  printf -v "${n}_cpu" '%s' "$(median 2 <"$scratch/$n")"
done
echo "rounds: $rounds"
echo "zl604tools:          median $program_ms ms from launch to main window exposed ($program_cpu ms processor time)"
echo "minimal Qt program:  median $minimal_ms ms ($minimal_cpu ms processor time)"
echo "start-up sequence:   median $sequence_ms ms ($sequence_cpu ms processor time)"
awk -v p="$program_ms" -v m="$minimal_ms" -v pc="$program_cpu" -v mc="$minimal_cpu" \
  'BEGIN { printf "ratio:               %.2f (processor time %.2f)\n", p / m, pc / mc }'
awk -v s="$sequence_ms" -v m="$minimal_ms" -v sc="$sequence_cpu" -v mc="$minimal_cpu" \
  'BEGIN { printf "sequence / minimal:  %.2f (processor time %.2f)\n", s / m, sc / mc }'
awk -v p="$program_ms" -v s="$sequence_ms" -v pc="$program_cpu" -v sc="$sequence_cpu" \
  'BEGIN { printf "program / sequence:  %.2f (processor time %.2f)\n", p / s, pc / sc }'
