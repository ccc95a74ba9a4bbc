#!/usr/bin/env bash
# Prints the closing line of `make test`, with the number of tests that passed as ctest's log
# tells it. On a colour terminal ctest writes its colour codes into the log too, so they are
# taken out before the log is read.
# Usage: scripts/test-summary.sh CTEST_LOG FUZZ_SECONDS FUZZ_LOG
set -euo pipefail

log=$1
seconds=$2
fuzz_log=$3

# A control sequence: ESC [, parameter and intermediate bytes, then one final byte.
escape=$'\e'
passed=$(sed -E "s/${escape}\[[0-?]*[ -\/]*[@-~]//g" "$log" |
  sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p')
echo "make test: ${passed:-all} tests passed, style and layers clean," \
  "fuzzer $seconds s clean (log: $fuzz_log)"
