#!/usr/bin/env bash
# Checks that JOBS reaches every parallel step of `make test`: the Makefile hands it to each
# step, and the style check, the fuzzer's build and the release build's check run that many
# jobs at once. The scripts run on stand-ins for cmake, xargs and the clang tools that write
# down how they were called, so nothing is built or checked for real.
# Usage: check-jobs.sh SOURCE-DIR
set -uo pipefail

source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/cellarithmics-jobs.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Stand-ins that log their arguments to calls.log; cmake fails its --build so that the fuzzer
# script stops before it runs a fuzzer that was never built.
bin="$work/bin"
mkdir -p "$bin"
for tool in cmake xargs clang-format clang-tidy; do
  printf '#!/bin/bash\necho "%s $*" >>"%s/calls.log"\n' "$tool" "$work" >"$bin/$tool"
done
printf '[ "$1" = --build ] && exit 1\nexit 0\n' >>"$bin/cmake"
chmod +x "$bin"/*
nproc=$(nproc)

# Runs one script with JOBS as given ("unset" for none) and prints the calls of `tool` it made.
calls_of() {
  local tool=$1 jobs=$2
  shift 2
  rm -f "$work/calls.log"
  if [ "$jobs" = unset ]; then
    env -u JOBS PATH="$bin:$PATH" "$@" >"$work/out" 2>&1
  else
    env JOBS="$jobs" PATH="$bin:$PATH" "$@" >"$work/out" 2>&1
  fi
  echo $? >"$work/status"
  grep "^$tool " "$work/calls.log" 2>/dev/null
}

style=("$source_dir/scripts/check-style.sh" "$work/style-build")
fuzzer=("$source_dir/scripts/run-fuzzer.sh" 1)
release=(bash "$source_dir/tests/release/check-release-build.sh" "$source_dir" "$work/release"
  Ninja c++)

# script | JOBS | tool | the option it must be given
while IFS='|' read -r name jobs tool option; do
  case "$name" in
    style) command=("${style[@]}") ;;
    fuzzer) command=("${fuzzer[@]}") ;;
    release) command=("${release[@]}") ;;
  esac
  calls=$(calls_of "$tool" "$jobs" "${command[@]}")
  case "$tool" in
    xargs) pattern="^xargs -P $option -n 1 clang-tidy " ;;
    cmake) pattern="^cmake --build .* -j $option( |$)" ;;
  esac
  grep -Eq -- "$pattern" <<<"$calls" ||
    fail "$name with JOBS=$jobs: no call like /$pattern/ among: ${calls:-none} ($(cat "$work/out"))"
done <<EOF_CASES
style|3|xargs|3
style|unset|xargs|$nproc
fuzzer|3|cmake|3
fuzzer|unset|cmake|$nproc
release|1|cmake|1
release|8|cmake|2
release|unset|cmake|2
EOF_CASES

# A JOBS that is no number of jobs is refused before anything runs.
for name in style fuzzer; do
  case "$name" in
    style) command=("${style[@]}") ;;
    fuzzer) command=("${fuzzer[@]}") ;;
  esac
  for jobs in 0 x -2; do
    calls=$(calls_of cmake "$jobs" "${command[@]}")
    [ "$(cat "$work/status")" -ne 0 ] || fail "$name with JOBS=$jobs: ended with status 0"
    grep -q "JOBS must be a whole number from 1 up, not '$jobs'" "$work/out" ||
      fail "$name with JOBS=$jobs: says $(cat "$work/out")"
    [ -z "$calls" ] || fail "$name with JOBS=$jobs: ran $calls"
  done
done

# The Makefile gives JOBS to each parallel step of `make test`; `make -n` prints the commands
# without running them, and an outer make's flags stay out of it.
dry_make() {
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -n -C "$source_dir" "$@" 2>&1
}
steps=$(dry_make test JOBS=3)
for step in 'cmake --build build/test -j 3' 'JOBS=3 ctest .* -j 3' \
  'JOBS=3 scripts/check-style.sh' 'JOBS=3 scripts/run-fuzzer.sh' 'scripts/run-tsan-tests.sh 3'; do

  grep -Eq -- "$step" <<<"$steps" || fail "make test JOBS=3: no step like /$step/ in:
$steps"
done
grep -q 'cmake --build build/release -j 3' <<<"$(dry_make run JOBS=3)" ||
  fail "make run JOBS=3: the release build is not given -j 3"

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "JOBS: every parallel step of make test takes it"
