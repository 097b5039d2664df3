#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each on its corpus:
#
#   scripts/fuzz.sh [seconds per target] [most executions per target] [target...]
#
# Defaults: 30 seconds, no limit on executions, every target. The corpus of a
# target is build-fuzz/fuzz/corpus/<target> (kept between runs) together with
# the seeds the program's writers made (build-fuzz/fuzz/seeds/<target>). A
# finding is kept as build-fuzz/fuzz/findings/<target>-crash-... and ends the
# script with a failure after all targets ran. Prints per target the
# executions, the seconds and the executions per second.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
runs="${2:-0}"
shift $(($# < 2 ? $# : 2))
build="${ZL604_FUZZ_BUILD_DIR:-$here/build-fuzz}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DZL604_FUZZ=ON \
      -DZL604_BUILD_TESTS=OFF -DZL604_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j2 --target fuzz_all

fuzz="$build/fuzz"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$fuzz"/fuzz_*; do
    name="$(basename "$exe")"
    [ -f "$exe" ] && [ -x "$exe" ] && [ "$name" != fuzz_makeseeds ] && targets+=("${name#fuzz_}")
  done
fi

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=abort_on_error=1
mkdir -p "$fuzz/findings" "$fuzz/logs"
limit=()
[ "$runs" -gt 0 ] && limit=(-runs="$runs")
failed=()
printf '%-20s %12s %9s %10s\n' target executions seconds 'per second'
for t in "${targets[@]}"; do
  corpus="$fuzz/corpus/$t"
  log="$fuzz/logs/$t.log"
  mkdir -p "$corpus"
  dict=()
  [ -f "$fuzz/seeds/$t.dict" ] && dict=(-dict="$fuzz/seeds/$t.dict")
  status=0
  "$fuzz/fuzz_$t" -max_total_time="$seconds" "${limit[@]}" "${dict[@]}" -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$fuzz/findings/$t-" \
      "$corpus" "$fuzz/seeds/$t" >"$log" 2>&1 || status=$?
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  took="$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  printf '%-20s %12s %9s %10s\n' "$t" "${execs:-?}" "${took:-?}" "${rate:-?}"
  if [ "$status" -ne 0 ]; then
    failed+=("$t")
    echo "---- $t failed ($log):"
    grep -E -B3 'ERROR|runtime error|fuzz check failed|Test unit written|SUMMARY' "$log" | grep -v '^INFO|^#' | head -30
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]}"
  exit 1
fi
