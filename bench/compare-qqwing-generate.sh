#!/usr/bin/env bash
# Minimal puzzles made a second on one core: `cellarithmics --generate --jobs 1` against
# `qqwing --generate`, taking turns in one run, both pinned to the same core. It also checks how
# many of each side's puzzles are minimal (one solution, and none left with any given taken
# away), counting with `cellarithmics --solve --count=2`. qqwing (the Debian package) is only
# the yardstick here, never a dependency; neither `make test` nor `make bench` runs this script.
# Usage: bench/compare-qqwing-generate.sh [program] [rounds]
#   (default: build/release/cellarithmics, 3 rounds; CORE=N picks the core, default 0)
set -euo pipefail

cd "$(dirname "$0")/.."
program="${1:-build/release/cellarithmics}"
rounds="${2:-3}"
core="${CORE:-0}"
ours_count=20000
theirs_count=300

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

# Seconds that the command after the output file takes, its output kept there.
seconds() {
  local output=$1
  shift
  local start end
  start=$(date +%s.%N)
  taskset -c "$core" "$@" >"$output"
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

# How many puzzle lines of the file are minimal: each has one solution, and each of its boards
# with one given taken away has more than one.
minimal() {
  local file=$1
  python3 - "$file" "$program" <<'PY'
import subprocess, sys
puzzles = [l.strip() for l in open(sys.argv[1]) if len(l.strip()) == 81]
boards = []
for p in puzzles:
    boards.append(p)
    boards += [p[:i] + '.' + p[i + 1:] for i, c in enumerate(p) if c not in '.0']
answers = subprocess.run([sys.argv[2], '--solve', '--count=2'], input='\n'.join(boards) + '\n',
                         capture_output=True, text=True).stdout.split('\n')
at, good = 0, 0
for p in puzzles:
    givens = sum(c not in '.0' for c in p)
    mine = answers[at:at + 1 + givens]
    at += 1 + givens
    if mine[0].endswith(' 1') and all(a.endswith(' 2+') for a in mine[1:]):
        good += 1
print(f"{good} of {len(puzzles)}")
PY
}

echo "core $core; ours: $ours_count puzzles a round, qqwing: $theirs_count"
ratios=()
for round in $(seq 1 "$rounds"); do
  ours=$(seconds "$work/ours.txt" "$program" --generate "$ours_count" --jobs 1 --seed "$round")
  theirs=$(seconds "$work/theirs.txt" qqwing --generate "$theirs_count" --one-line)
  ours_rate=$(echo "$ours_count / $ours" | bc -l)
  theirs_rate=$(echo "$theirs_count / $theirs" | bc -l)
  ratio=$(echo "$ours_rate / $theirs_rate" | bc -l)
  ratios+=("$ratio")
  printf 'round %d: cellarithmics %.0f puzzles/s, qqwing %.1f puzzles/s, ratio %.0f\n' \
    "$round" "$ours_rate" "$theirs_rate" "$ratio"
done
head -n "$theirs_count" "$work/ours.txt" >"$work/ours-sample.txt"
echo "minimal: cellarithmics $(minimal "$work/ours-sample.txt"), qqwing $(minimal "$work/theirs.txt")"
