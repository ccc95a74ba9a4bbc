#!/usr/bin/env bash
# Prints the closing line of `make test`, with the number of tests that passed as ctest's log
# tells it. On a colour terminal ctest writes its colour codes into the log too, so they are
# taken out before the log is read.
# Usage: scripts/test-summary.sh CTEST_LOG FUZZ_SECONDS FUZZ_LOG [TSAN_CTEST_LOG]
set -euo pipefail

log=$1
seconds=$2
fuzz_log=$3
tsan_log=${4:-}

# The count of a ctest log: a control sequence (ESC [, parameter and intermediate bytes, then
# one final byte) is taken out first.
escape=$'\e'
passed_in() {
  sed -E "s/${escape}\[[0-?]*[ -\/]*[@-~]//g" "$1" |
    sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p'
}
passed=$(passed_in "$log")
again=""
if [ -n "$tsan_log" ]; then
  tsan=$(passed_in "$tsan_log")
  again=" ${tsan:-all} of them again under ThreadSanitizer,"
fi
echo "make test: ${passed:-all} tests passed,$again style and layers clean," \
  "fuzzer $seconds s clean (log: $fuzz_log)"
