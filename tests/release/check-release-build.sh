#!/usr/bin/env bash
# Builds the program as a release build (the flags of `make build`) in a folder of its own and
# fails when the compiler says anything. Warnings are errors here, so that a file that warned
# is compiled again, and warns again, in every later run of an incremental build.
# Usage: [JOBS=N] check-release-build.sh SOURCE-DIR BUILD-DIR GENERATOR CXX-COMPILER
set -uo pipefail

source_dir=$1 build_dir=$2 generator=$3 compiler=$4
log="$build_dir.log"

if ! cmake -S "$source_dir" -B "$build_dir" -G "$generator" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_CXX_COMPILER="$compiler" \
  >"$log" 2>&1; then
  cat "$log"
  echo "check-release-build: configuring the release build failed" >&2
  exit 1
fi
# Two compilers at a time, as ctest runs other tests beside this one; fewer when JOBS says so.
jobs=2
if [[ ${JOBS:-} =~ ^[1-9][0-9]*$ ]] && [ "$JOBS" -lt "$jobs" ]; then
  jobs=$JOBS
fi
cmake --build "$build_dir" -j "$jobs" --target cellarithmics >"$log" 2>&1
status=$?
if [ "$status" -ne 0 ] || grep -qE 'warning:|error:' "$log"; then
  grep -E -B2 -A12 'warning:|error:' "$log" | head -n 80
  echo "check-release-build: the release build is not quiet (status $status; log $log)" >&2
  exit 1
fi
echo "check-release-build: a release build with $compiler printed no warning"
