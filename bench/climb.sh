#!/usr/bin/env bash
# Climbs for the boards that cost the exact solver most (bench/exact_climb.cpp) for SECONDS
# with JOBS threads, then keeps the TOP worst distinct boards (no two sharing half their givens,
# the digits of one renamed or not: bench/climb_top.h) of this run and of data/climbed.txt
# together in data/climbed.txt: every board measured again, one at a time, and sorted by time,
# the costliest first, under a '#' header that tells how each run was made. Each kept board that
# the frozen regression file tests/data/exact_regression.txt does not hold yet is appended to it
# with its answer (bench/regression_add.cpp), so that the tests keep every board a climb kept.
# Usage: bench/climb.sh [seconds] [jobs] [objective] [top] [seed] [tool options...]
#   defaults: 600 s, 8 jobs, objective steps (time, steps, queries or mixed), the 50 worst, and
#   the seconds since 1970 as the seed; options after the seed go to the tool as they are, for
#   instance `--from data/climbed.txt --starts 0` to climb on from the boards kept so far.
#   0 seconds climbs not at all: the boards kept are measured again and sorted, as after the
#   solver changed.
#   CLIMB names the tool (default: the benchmarks' build, build/bench/bench/cellarithmics_climb,
#   which `make bench` builds), REGRESSION_ADD the tool that appends to the regression file
#   (default: build/bench/bench/cellarithmics_regression_add, built alongside).
set -euo pipefail

cd "$(dirname "$0")/.."
seconds="${1:-600}"
jobs="${2:-8}"
objective="${3:-steps}"
top="${4:-50}"
seed="${5:-$(date +%s)}"
shift $(($# < 5 ? $# : 5))
program="${CLIMB:-build/bench/bench/cellarithmics_climb}"
regression_add="${REGRESSION_ADD:-build/bench/bench/cellarithmics_regression_add}"
data=data/climbed.txt
regression=tests/data/exact_regression.txt

for tool in "$program" "$regression_add"; do
  if [ ! -x "$tool" ]; then
    echo "$tool is missing: build it first (make bench, or" \
      "cmake --build build/bench --target $(basename "$tool"))" >&2
    exit 2
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

climb=("$program" --seed "$seed" --seconds "$seconds" --jobs "$jobs" --objective "$objective"
  --top "$top" "$@")
if [ "$seconds" = 0 ]; then
  : >"$work/new.txt"
  run="# measured again $(date -u '+%Y-%m-%d %H:%M UTC'), no climb"
else
  echo "${climb[*]}"
  "${climb[@]}" --out "$work/new.txt"
  run="# run $(date -u '+%Y-%m-%d %H:%M UTC'), seed $seed: ${climb[*]}"
fi

# The boards kept before and the new ones, measured again alone so that the other jobs' load
# does not weigh on their times; a board found twice stays once.
{
  if [ -f "$data" ]; then grep -v '^#' "$data" || true; fi
  cat "$work/new.txt"
} >"$work/merged.txt"
"$program" --from "$work/merged.txt" --steps 0 --elite 0 --objective time --top "$top" \
  --out "$work/kept.txt" 2>"$work/measure.log" || { cat "$work/measure.log" >&2; exit 1; }

{
  echo "# The boards that cost the exact solver most, found by a hill climb (bench/climb.sh,"
  echo "# bench/exact_climb.cpp): random sparse boards, or the boards kept by an earlier run,"
  echo "# changed one given at a time while their cost grew. One a line: 81 cells ('.' a blank),"
  echo "# the kind \"climbed\", the time of the best of three solves when last measured, the"
  echo "# solver's steps and fix-up searches, the givens, whether the board has no, one or several"
  echo "# solutions, and the run (seed=) and start of the climb that found it. The $top worst"
  echo "# distinct boards of all the runs below (no two share half their givens, the digits of one"
  echo "# renamed or not), measured again after each run and sorted by time."
  if [ -f "$data" ]; then grep -E '^# (run|measured again) ' "$data" || true; fi
  echo "$run"
  cat "$work/kept.txt"
} >"$work/climbed.txt"
mv "$work/climbed.txt" "$data"
# Appended to, never rewritten: a board once kept stays a regression case.
"$regression_add" "$regression" "$data"
echo "$data: $(grep -cv '^#' "$data") boards; the worst:"
grep -v '^#' "$data" | head -n 1
