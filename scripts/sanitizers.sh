#!/usr/bin/env bash
# The test suite under the sanitizers, each in its own build folder:
#   build-asan/  AddressSanitizer + UndefinedBehaviorSanitizer: every test
#   build-tsan/  ThreadSanitizer: the tests of the code with threads of its own:
#                the simulated System and the record queue (tests_link), the
#                capture writer thread (tests_processing)
# The first report of a sanitizer fails the test that made it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
asan="${ZL604_ASAN_BUILD_DIR:-$here/build-asan}"
tsan="${ZL604_TSAN_BUILD_DIR:-$here/build-tsan}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$here/scripts/tsan.supp"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer: every test"
ZL604_BUILD_DIR="$asan" "$here/scripts/build.sh" -DZL604_SANITIZE=ON -DZL604_BUILD_BENCHMARKS=OFF
(cd "$asan" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 --timeout 600)

echo "== ThreadSanitizer: the simulated System, the record queue, the capture writer"
cmake -S "$here" -B "$tsan" -G Ninja -DZL604_TSAN=ON -DZL604_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$tsan" -j2 --target tests_link tests_processing
# The whole executable in one process: the worker threads of many cases meet.
"$tsan/tests/tests_link"
"$tsan/tests/tests_processing"
