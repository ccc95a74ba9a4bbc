#!/usr/bin/env bash
# Times `cellarithmics --solve` on the 49,158 known 17-clue puzzles ten times over (491,580
# puzzle lines) with one solving thread (--jobs 1) and with the default (one for each online
# processor), and prints both times, their ratio, the peak memory of each and whether the two
# outputs are the same bytes. Each form runs RUNS times, alternating, and the median counts;
# the machine should be quiet, since other work on it slows the threads down unevenly.
# Usage: bench/solve-jobs.sh [program] [runs]   (defaults: build/release/cellarithmics, 5)
set -euo pipefail

cd "$(dirname "$0")/.."
program="${1:-build/release/cellarithmics}"
runs="${2:-5}"
data=data/puzzles17.txt

if [ ! -x "$program" ]; then
  echo "$program is missing: build the release build first (make build)" >&2
  exit 2
fi
if [ ! -x /usr/bin/time ]; then
  echo "GNU time (/usr/bin/time) is needed for the peak memory (Debian: apt-get install time)" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq 10); do cat "$data"; done >"$work/input.txt"
lines=$(grep -cv '^#' "$work/input.txt")

# One timed run: `timed NAME OUTPUT ARGS...` appends "seconds peak-KB" to $work/NAME.times.
timed() {
  local name=$1 output=$2
  shift 2
  /usr/bin/time -o "$work/last.time" -f "%e %M" "$program" --solve "$@" "$work/input.txt" \
    >"$output"
  cat "$work/last.time" >>"$work/$name.times"
}

# The median of column `2` (1: seconds, 2: peak KB) of a times file.
median() {
  sort -n -k "$2" "$1" | awk -v column="$2" '{ values[NR] = $column }
    END { print (NR % 2) ? values[(NR + 1) / 2] : (values[NR / 2] + values[NR / 2 + 1]) / 2 }'
}

echo "$lines puzzle lines ($data ten times over), $runs runs each," \
  "$(getconf _NPROCESSORS_ONLN) online processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$runs"); do
  timed one "$work/one.txt" --jobs 1
  timed default "$work/default.txt"
  echo "  run $run: --jobs 1 $(tail -n 1 "$work/one.times" | cut -d' ' -f1) s," \
    "default $(tail -n 1 "$work/default.times" | cut -d' ' -f1) s"
done

one=$(median "$work/one.times" 1)
default=$(median "$work/default.times" 1)
echo "--jobs 1: $one s (median), peak memory $(median "$work/one.times" 2) KB"
echo "default:  $default s (median), peak memory $(median "$work/default.times" 2) KB"
echo "ratio default / --jobs 1: $(awk -v a="$default" -v b="$one" 'BEGIN { printf "%.3f", a / b }')"
if cmp -s "$work/one.txt" "$work/default.txt"; then
  echo "outputs: the same bytes ($(wc -l <"$work/default.txt") lines)"
else
  echo "outputs: they differ" >&2
  exit 1
fi
