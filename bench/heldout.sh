#!/usr/bin/env bash
# Times our exact solver beside tdoku on fresh held-out boards: four sets drawn from SEED by
# bench/heldout_sets.cpp (one solution with 24 to 30 givens, minimal puzzles, no solution with
# 17 to 25 givens, several solutions with 12 to 22 givens), COUNT boards each, run through
# bench/tdoku_driver.cpp pinned to one processor, which checks that both give the same answers.
# A new seed gives sets nobody tuned on: tune on one seed, confirm on another.
#
# Usage: bench/heldout.sh TDOKU_DIR SEED [COUNT] [BUILD_DIR]
#   TDOKU_DIR  a built tdoku checkout, as bench/compare-tdoku.sh takes it
#   SEED       the sets' seed (0 to 2^64 - 1)
#   COUNT      boards of each kind (default 2000)
#   BUILD_DIR  our benchmarks' release build (default build/bench, configured with
#              -DCELLARITHMICS_BENCHMARKS=ON); the library and the generator are brought up to
#              date in it
# KEEP=DIR keeps the sets in DIR; ROUNDS (default 3) goes to the driver.
set -euo pipefail

cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: bench/heldout.sh TDOKU_DIR SEED [COUNT] [BUILD_DIR]" >&2
  exit 2
fi
tdoku_dir=$1
seed=$2
count=${3:-2000}
build=${4:-build/bench}
rounds=${ROUNDS:-3}

library=$(find "$tdoku_dir" -name libtdoku_static.a -type f 2>/dev/null | head -n 1 || true)
if [ ! -f "$tdoku_dir/include/tdoku.h" ] || [ -z "$library" ]; then
  echo "$tdoku_dir holds no built tdoku (include/tdoku.h and libtdoku_static.a)" >&2
  exit 2
fi
cmake --build "$build" --target cellarithmics_lib cellarithmics_heldout -j 4 >/dev/null
work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

driver=$work/tdoku_driver
g++ -std=c++20 -O3 -DNDEBUG -I. -I"$tdoku_dir/include" bench/tdoku_driver.cpp \
  "$build/libcellarithmics_lib.a" "$library" -lm -o "$driver"

sets=()
for kind in unique minimal unsolvable several; do
  "$build/bench/cellarithmics_heldout" "$kind" "$count" "$seed" >"$work/$kind.txt"
  sets+=(--label "$kind (seed $seed)" "$work/$kind.txt")
done

# shellcheck source=bench/pin-cpu.sh
. bench/pin-cpu.sh
echo "seed $seed, $count boards a kind; pinned: ${pin[*]:-no}; load $(cut -d' ' -f1-3 /proc/loadavg)"
"${pin[@]}" "$driver" --rounds "$rounds" "${sets[@]}"
