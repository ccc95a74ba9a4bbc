#!/usr/bin/env bash
# Times `cellarithmics --solve` against `qqwing --solve --count-solutions` on the 49,158
# known 17-clue puzzles, back to back, gives our peak memory, and checks that both find the
# same boards. qqwing (the Debian package) is only the yardstick here, never a dependency;
# neither `make test` nor `make bench` runs this script.
# Usage: bench/compare-qqwing.sh [program]   (default: build/release/cellarithmics)
set -euo pipefail

cd "$(dirname "$0")/.."
program="${1:-build/release/cellarithmics}"
data=data/puzzles17.txt

if ! command -v qqwing >/dev/null 2>&1; then
  echo "qqwing is not installed, so there is nothing to compare with: skipped." \
    "(Debian: apt-get install qqwing)"
  exit 0
fi
if [ ! -x "$program" ]; then
  echo "$program is missing: build the release build first (make build)" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# qqwing takes every digit and dot of its input as a cell, so it gets the puzzle lines only.
grep -v '^#' "$data" >"$work/puzzles.txt"
count=$(wc -l <"$work/puzzles.txt")
ours=("$program" --solve "$data")
theirs=(qqwing --solve --count-solutions --one-line)

echo "$count puzzles from $data"
if command -v hyperfine >/dev/null 2>&1; then
  hyperfine --warmup 1 --runs 5 \
    --command-name "cellarithmics --solve" "${ours[*]}" \
    --command-name "qqwing --solve --count-solutions" "${theirs[*]} <$work/puzzles.txt"
else
  echo "(hyperfine is not installed: one timed run each)"
fi

# One run each under GNU time for the elapsed time and the peak memory, keeping the answers.
timed() {
  local name=$1 output=$2
  shift 2
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "$name: %e s elapsed, %U s user, peak memory %M KB" "$@" >"$output"
  else
    local start end
    start=$(date +%s.%N)
    "$@" >"$output"
    end=$(date +%s.%N)
    echo "$name: $(echo "$end - $start" | bc) s elapsed"
  fi
}
set +e
timed "cellarithmics --solve" "$work/ours.txt" "${ours[@]}"
status=$?
timed "qqwing --solve --count-solutions" "$work/theirs.txt" "${theirs[@]}" <"$work/puzzles.txt"
set -e
echo "cellarithmics --solve exit status: $status"

# qqwing writes each solution on a line of its own, then a line about how many there are.
grep -E '^[0-9]{81}$' "$work/theirs.txt" >"$work/theirs-boards.txt" || true
unique=$(grep -c 'The solution to the puzzle is unique' "$work/theirs.txt" || true)
echo "qqwing: $(wc -l <"$work/theirs-boards.txt") boards, $unique of them unique"
if cmp -s "$work/ours.txt" "$work/theirs-boards.txt"; then
  echo "same boards: all $(wc -l <"$work/ours.txt") answers agree"
else
  echo "the boards differ:" >&2
  diff "$work/ours.txt" "$work/theirs-boards.txt" | head -n 10 >&2
  exit 1
fi
