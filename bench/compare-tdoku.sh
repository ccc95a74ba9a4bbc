#!/usr/bin/env bash
# Times our exact solver beside tdoku (github.com/t-dillon/tdoku), board by board in one
# process, and checks that both give the same answers: bench/tdoku_driver.cpp, compiled here
# against our release library and the static library of a tdoku checkout, on the 17-clue
# puzzles, the boards slowest for our solver, the adversarial climb's boards, the variants and
# the empty board. tdoku is only the yardstick, never a dependency: this script neither fetches
# nor builds it, and neither `make test` nor `make bench` runs it.
#
# Usage: bench/compare-tdoku.sh TDOKU_DIR [BUILD_DIR]
#   TDOKU_DIR  a tdoku checkout built with tdoku's own build, which leaves
#              build/libtdoku_static.a; in the checkout run, as its README says:
#                ./BUILD.sh               (or ./BUILD.sh tdoku_static for the library alone)
#   BUILD_DIR  our release build (default build/release); configured as `make build` does
#              when it is not there yet, and our library brought up to date in it
# The driver runs pinned to one processor when taskset is there; ROUNDS (default 5) sets how
# many times each board is solved by each.
set -euo pipefail

cd "$(dirname "$0")/.."
usage="usage: bench/compare-tdoku.sh TDOKU_DIR [BUILD_DIR]   (TDOKU_DIR: a tdoku checkout
built with its own ./BUILD.sh, which leaves build/libtdoku_static.a)"

if [ $# -lt 1 ] || [ -z "$1" ]; then
  echo "No tdoku checkout given, so there is nothing to compare with: skipped."
  echo "$usage"
  exit 0
fi
tdoku_dir=$1
build=${2:-build/release}
rounds=${ROUNDS:-5}

header=$tdoku_dir/include/tdoku.h
library=$(find "$tdoku_dir" -name libtdoku_static.a -type f 2>/dev/null | head -n 1 || true)
if [ ! -f "$header" ] || [ -z "$library" ]; then
  echo "$tdoku_dir holds no built tdoku (include/tdoku.h and libtdoku_static.a): skipped."
  echo "$usage"
  exit 0
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=$(command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
  cmake -S . -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    >/dev/null
fi
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ "$build_type" != Release ]; then
  echo "$build is a ${build_type:-default} build, not a release build: its figures would mislead" >&2
  exit 2
fi
cmake --build "$build" --target cellarithmics_lib -j 8 >/dev/null
ours=$(find "$build" -maxdepth 1 -name 'libcellarithmics_lib.a' | head -n 1)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Kept in the build folder, for its --slowest option (see bench/tdoku_driver.cpp).
driver=$build/tdoku_driver
g++ -std=c++20 -O3 -DNDEBUG -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow \
  -I. -I"$tdoku_dir/include" bench/tdoku_driver.cpp "$ours" "$library" -lm -o "$driver"

# The last processor this process may run on, for the driver alone.
pin=()
if command -v taskset >/dev/null 2>&1; then
  cpu=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status |
    grep -oE '[0-9]+' | tail -n 1)
  [ -n "$cpu" ] && pin=(taskset -c "$cpu")
fi

printf '.%.0s' $(seq 81) >"$work/empty.txt"
echo >>"$work/empty.txt"
sets=(--label puzzles17.txt data/puzzles17.txt)
for name in slowest17.txt climbed.txt; do
  [ -f "data/$name" ] && sets+=(--label "$name" "data/$name")
done
sets+=(--label variants.txt data/variants.txt --label "the empty board" "$work/empty.txt")

echo "ours: $ours ($build_type); tdoku: $library"
echo "pinned: ${pin[*]:-no (taskset is missing)}; load average $(cut -d' ' -f1-3 /proc/loadavg)"
"${pin[@]}" "$driver" --rounds "$rounds" "${sets[@]}"
