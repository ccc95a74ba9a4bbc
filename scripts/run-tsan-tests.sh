#!/usr/bin/env bash
# Builds the tests labelled `threads` or `signals` with ThreadSanitizer in build/tsan and runs
# them: the solve pipeline's unit tests, the whole program's --solve and printing tests, and the
# screen tests in which the program's signal handlers run. Only those targets are built. A
# report fails the run, whether the test's own process or a program it started made it: every
# report is written under build/tsan/reports/ and printed at the end.
# Usage: scripts/run-tsan-tests.sh [jobs]   (default: one for each online processor)
set -euo pipefail

cd "$(dirname "$0")/.."
jobs="${1:-$(nproc 2>/dev/null || echo 2)}"
build=build/tsan
reports="$build/reports"
generator=$(command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

cmake -S . -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=Debug -DCELLARITHMICS_TSAN=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$build" -j "$jobs" --target thread_tests command_tests print_tests \
  signal_screen_tests

rm -rf "$reports"
mkdir -p "$reports"
# Each process writes its reports to tsan.<pid> there; a report also makes it exit with 66.
status=0
(cd "$build" && TSAN_OPTIONS="log_path=$PWD/reports/tsan second_deadlock_stack=1" \
  ctest -L "^(threads|signals)$" --output-on-failure --no-tests=error -j "$jobs" \
    --output-log ctest.log) ||
  status=$?

shopt -s nullglob
found=("$reports"/tsan.*)
if [ ${#found[@]} -gt 0 ]; then
  echo "tsan tests: ThreadSanitizer reported in ${#found[@]} processes:" >&2
  cat "${found[@]}" >&2
  exit 1
fi
exit "$status"
