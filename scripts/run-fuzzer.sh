#!/usr/bin/env bash
# Builds the program-flow fuzzer with clang++ in build/fuzz and runs it for a bounded time on a
# copy of the seed corpus in fuzz/corpus (the kept corpus is never changed by a run).
# Usage: scripts/run-fuzzer.sh [seconds]   (default 60)
set -euo pipefail

cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build/fuzz
generator=$(command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

cmake -S . -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DCELLARITHMICS_FUZZ=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$build" --target flow_fuzzer -j "$(nproc 2>/dev/null || echo 2)"

work="$build/corpus-run"
rm -rf "$work"
mkdir -p "$work" "$build/artifacts"
cp fuzz/corpus/* "$work/"

# A crash, a sanitizer report or a failed check ends the run with a non-zero status and leaves
# the input that caused it in build/fuzz/artifacts/.
"$build/fuzz/flow_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$work"
