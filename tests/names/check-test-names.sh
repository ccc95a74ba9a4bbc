#!/usr/bin/env bash
# Checks that every test that ctest knows has a name of letters, digits and "_", "." and "/"
# only, and that no GoogleTest program lists a parameter as the bytes of its record (what
# GoogleTest prints for a value it has no PrintTo for). A name that carries a value's bytes
# changes from run to run with the heap's addresses, and cannot be typed into ctest -R.
# Usage: check-test-names.sh CTEST BUILD-DIR GTEST-PROGRAM...
set -uo pipefail

ctest=$1
build_dir=$2
shift 2
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

names=$(cd "$build_dir" && "$ctest" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || fail "ctest -N in $build_dir lists no test"
unreadable=$(grep -vE '^[A-Za-z0-9_./]+$' <<<"$names")
[ -z "$unreadable" ] ||
  fail "$(grep -c . <<<"$unreadable") test names are not letters, digits, '_', '.' and '/':
$(head -n 5 <<<"$unreadable")"

for program in "$@"; do
  listing=$("$program" --gtest_list_tests) || fail "$program --gtest_list_tests failed"
  dumps=$(grep -E 'GetParam\(\) = [0-9]+-byte object' <<<"$listing")
  [ -z "$dumps" ] || fail "$program lists $(grep -c . <<<"$dumps") parameters as bytes:
$(head -n 3 <<<"$dumps")"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "test names: $(grep -c . <<<"$names") readable names, no parameter shown as bytes"
