#!/usr/bin/env bash
# Builds the program-flow fuzzer with clang++ in build/fuzz and runs it for a bounded time on a
# copy of the seed corpus in fuzz/corpus (the kept corpus is never changed by a run).
# Usage: [JOBS=N] scripts/run-fuzzer.sh [seconds] [log]   (default 60 seconds)
#   JOBS is how many compilers build the fuzzer at once (default: one for each processor).
#   With a log file, the build's and the fuzzer's output go there instead of the terminal: a
#   run that passes prints nothing, and a failed one prints the crash report (or, when there is
#   none, the end of the log) and where the input that caused it was kept.
set -euo pipefail

cd "$(dirname "$0")/.."
seconds="${1:-60}"
log="${2:-}"
build=build/fuzz
generator=$(command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "run-fuzzer: JOBS must be a whole number from 1 up, not '$jobs'" >&2
  exit 2
fi

# Builds the fuzzer and runs it; a crash, a sanitizer report or a failed check ends the run
# with a non-zero status and leaves the input that caused it in build/fuzz/artifacts/.
fuzz() {
  cmake -S . -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DCELLARITHMICS_FUZZ=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  cmake --build "$build" --target flow_fuzzer -j "$jobs"

  local work="$build/corpus-run"
  rm -rf "$work"
  mkdir -p "$work" "$build/artifacts"
  cp fuzz/corpus/* "$work/"
  "$build/fuzz/flow_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$work"
}

if [ -z "$log" ]; then
  fuzz
  exit
fi

mkdir -p "$(dirname "$log")"
echo "fuzzer: building it and running it for $seconds s (log: $log)"
status=0
(fuzz) >"$log" 2>&1 || status=$?
[ "$status" -eq 0 ] && exit 0

# A sanitizer's or libFuzzer's report starts with a line like "==1234==ERROR:" or names a
# runtime error or a deadly signal; it runs to the end of the log. Without one (a build that
# failed, say) the end of the log says what went wrong.
echo "fuzzer: failed with status $status; from $log:" >&2
report=$(grep -n -m 1 -E '^==[0-9]+==|runtime error:|deadly signal|ERROR: libFuzzer' "$log" | cut -d: -f1 || true)
if [ -n "$report" ]; then
  tail -n "+$report" "$log" | head -n 200 >&2
else
  tail -n 60 "$log" >&2
fi
exit "$status"
