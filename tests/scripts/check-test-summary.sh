#!/usr/bin/env bash
# Checks that scripts/test-summary.sh reads the number of tests that passed from ctest's log,
# whether or not ctest wrote its colour codes into it (it does on a colour terminal, or with
# CLICOLOR_FORCE set).
# Usage: check-test-summary.sh SCRIPT
set -uo pipefail

script=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/cellarithmics-summary.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# name | ctest's closing line, with \e for ESC | the count the summary must give
while IFS='|' read -r name closing count; do
  printf '%s\n' "Start testing: Dec 19 21:00 UTC" "----------------------------------------" \
    "1/2 Test #1: First ...   Passed    0.01 sec" "" >"$work/ctest.log"
  printf '%b\n\nTotal Test time (real) =   0.19 sec\n' "$closing" >>"$work/ctest.log"
  summary=$(bash "$script" "$work/ctest.log" 60 build/test/fuzz.log)
  expected="make test: $count tests passed, style and layers clean, fuzzer 60 s clean"
  expected+=" (log: build/test/fuzz.log)"
  [ "$summary" = "$expected" ] || fail "$name: '$summary', not '$expected'"
done <<'EOF_CASES'
without colour|100% tests passed, 0 tests failed out of 597|597
in ctest's colours|\e[0;32m100% tests passed\e[0;0m, 0 tests failed\e[0;0m out of 2|2
bold, and a bare reset|\e[1;32m100% tests passed\e[m, 0 tests failed out of 12|12
EOF_CASES

# With the ThreadSanitizer run's log, its count follows, read the same way.
printf '%b\n' "\e[0;32m100% tests passed\e[0;0m, 0 tests failed\e[0;0m out of 597" >"$work/ctest.log"
printf '%b\n' "\e[0;32m100% tests passed\e[0;0m, 0 tests failed\e[0;0m out of 114" >"$work/tsan.log"
summary=$(bash "$script" "$work/ctest.log" 60 build/test/fuzz.log "$work/tsan.log")
expected="make test: 597 tests passed, 114 of them again under ThreadSanitizer, style and layers"
expected+=" clean, fuzzer 60 s clean (log: build/test/fuzz.log)"
[ "$summary" = "$expected" ] || fail "with the ThreadSanitizer log: '$summary', not '$expected'"

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "test-summary.sh: the count is read with or without colour codes"
