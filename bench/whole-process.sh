#!/usr/bin/env bash
# Times whole processes, start to end: `cellarithmics --solve --jobs 1 < SET` beside tdoku
# doing the same job (bench/tdoku_whole.cpp, compiled here against a tdoku checkout; a yardstick
# only, which this script neither fetches nor builds), on the four held-out sets of each SEED
# (bench/heldout_sets.cpp: unique, minimal, unsolvable, several) and on data/puzzles17.txt,
# data/slowest17.txt and data/climbed.txt. Both run pinned to one processor and take turns run
# by run, so that whatever else loads the machine slows both alike; each set's figure is the
# median of RUNS runs, output to /dev/null. Before the runs, both answer each set once more and
# must give every board the same class (one solution, none, several) and the same solution
# (for several, the first in reading order); ours is asked with --unique there, since its
# default line holds the first solution whether or not it is the only one. On a set with boards
# of several solutions tdoku is also timed giving our answer (tdoku_whole --first), which
# counting to two does not.
#
# Usage: bench/whole-process.sh TDOKU_DIR [SEED...]
#   TDOKU_DIR  a tdoku checkout built with its own ./BUILD.sh (include/tdoku.h and
#              build/libtdoku_static.a), as bench/compare-tdoku.sh takes it
#   SEED       the held-out sets' seeds (default 21 22)
# COUNT (default 20000) boards of each held-out kind; RUNS (default 11); CPU (default the last
# processor this process may run on); PROGRAM (default build/release/cellarithmics, brought up
# to date); BUILD_DIR (default build/bench, a release build configured with
# -DCELLARITHMICS_BENCHMARKS=ON) for the held-out sets' generator. Exits 1 when some board's
# answers differ.
set -euo pipefail

cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ -z "$1" ]; then
  echo "usage: bench/whole-process.sh TDOKU_DIR [SEED...]" >&2
  exit 2
fi
tdoku_dir=$1
shift
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(21 22)
count=${COUNT:-20000}
runs=${RUNS:-11}
build=${BUILD_DIR:-build/bench}

library=$(find "$tdoku_dir" -name libtdoku_static.a -type f 2>/dev/null | head -n 1 || true)
if [ ! -f "$tdoku_dir/include/tdoku.h" ] || [ -z "$library" ]; then
  echo "$tdoku_dir holds no built tdoku (include/tdoku.h and libtdoku_static.a);" \
    "build it there with its own ./BUILD.sh" >&2
  exit 2
fi

if [ -z "${PROGRAM:-}" ]; then
  if [ ! -f build/release/CMakeCache.txt ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build build/release --target cellarithmics -j 4 >/dev/null
fi
program=${PROGRAM:-build/release/cellarithmics}
if [ ! -x "$program" ]; then
  echo "$program is no program to run" >&2
  exit 2
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCELLARITHMICS_BENCHMARKS=ON \
    >/dev/null
fi
cmake --build "$build" --target cellarithmics_heldout -j 4 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tdoku=$work/tdoku_whole
g++ -std=c++20 -O3 -DNDEBUG -Wall -Wextra -I. -I"$tdoku_dir/include" bench/tdoku_whole.cpp \
  "$library" -o "$tdoku"

# Label and file of each set, in the table's order.
sets=()
for seed in "${seeds[@]}"; do
  for kind in unique minimal unsolvable several; do
    "$build/bench/cellarithmics_heldout" "$kind" "$count" "$seed" >"$work/$kind-$seed.txt"
    sets+=("$kind (seed $seed)" "$work/$kind-$seed.txt")
  done
done
for name in puzzles17.txt slowest17.txt climbed.txt; do
  [ -f "data/$name" ] && sets+=("data/$name" "data/$name")
done

# shellcheck source=bench/pin-cpu.sh
. bench/pin-cpu.sh

echo "ours: $program --solve --jobs 1; tdoku: $library; $count boards a held-out kind," \
  "$runs runs each; pinned: ${pin[*]:-no (taskset is missing)}"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
"${pin[@]}" python3 - "$runs" "$program" "$tdoku" "${sets[@]}" <<'PY' || status=$?
import statistics, subprocess, sys, time

runs, program, tdoku = int(sys.argv[1]), sys.argv[2], sys.argv[3]
sets = list(zip(sys.argv[4::2], sys.argv[5::2]))
ours_argv = [program, "--solve", "--jobs", "1"]


def boards(path):
    """The lines of `path` that both read as boards: 81 characters or more, no '#' first."""
    with open(path, "rb") as file:
        return [line for line in file.read().splitlines()
                if len(line) >= 81 and not line.startswith(b"#")]


def answer(argv, path):
    with open(path, "rb") as feed:
        done = subprocess.run(argv, stdin=feed, capture_output=True, check=False)
    if done.returncode not in (0, 1):  # ours says 1 when some board has no solution
        sys.exit(f"{argv[0]} failed on {path} ({done.returncode}): {done.stderr.decode()}")
    return done.stdout.decode().splitlines()


def ours_class(line):
    """(class, solution) of a line of `--solve --unique`: DIGITS unique|multiple, or a word."""
    fields = line.split()
    if len(fields) >= 2 and len(fields[0]) == 81 and fields[0].isdigit():
        return ("one" if fields[1] == "unique" else "several", fields[0])
    return (fields[0] if fields else "", None)


def tdoku_class(line):
    """(class, solution) of a line of tdoku_whole --first --solutions: DIGITS, DIGITS several,
    or a word."""
    fields = line.split()
    if fields and len(fields[0]) == 81 and fields[0].isdigit():
        return ("one" if len(fields) == 1 else fields[1], fields[0])
    return (line, None)


def mismatches(path):
    ours = answer(ours_argv + ["--unique"], path)
    theirs = answer([tdoku, "--first", "--solutions"], path)
    lines = boards(path)
    if not len(ours) == len(theirs) == len(lines):
        return [f"{len(lines)} boards, {len(ours)} lines of ours, {len(theirs)} of tdoku's"]
    several = sum(1 for t in theirs if tdoku_class(t)[0] == "several")
    return several, [f"{board.decode()[:81]}: ours {o!r}, tdoku {t!r}"
                     for board, o, t in zip(lines, ours, theirs) if ours_class(o) != tdoku_class(t)]


def run_time(argv, path):
    with open(path, "rb") as feed:
        start = time.perf_counter()
        subprocess.run(argv, stdin=feed, stdout=subprocess.DEVNULL, check=False)
        return time.perf_counter() - start


print()
print("| set | boards | ours ms | tdoku ms | ours/tdoku | tdoku giving our answer ms | ours/that |")
print("|---|---|---|---|---|---|---|")
differ = 0
for label, path in sets:
    several, wrong = mismatches(path)
    for text in wrong[:5]:
        print(f"{label}: {text}", file=sys.stderr)
    differ += len(wrong)
    # tdoku giving our answer is timed only where it differs from counting: on several solutions.
    order = [("ours", ours_argv), ("tdoku", [tdoku])]
    if several:
        order.append(("first", [tdoku, "--first"]))
    times = {name: [] for name, _ in order}
    # Each goes first in every other run, so that neither always finds the caches warm.
    for run in range(runs):
        for name, argv in order if run % 2 == 0 else reversed(order):
            times[name].append(run_time(argv, path))
    median = {name: statistics.median(times[name]) * 1000 for name in times}
    ours, theirs = median["ours"], median["tdoku"]
    first = (f"{median['first']:.1f} | {ours / median['first']:.2f}" if several else "- | -")
    mark = f" ({len(wrong)} differ)" if wrong else ""
    print(f"| {label}{mark} | {len(boards(path)):,} | {ours:.1f} | {theirs:.1f} | "
          f"{ours / theirs:.2f} | {first} |", flush=True)
print()
print("no board's answers differ" if differ == 0 else f"{differ} boards' answers differ")
sys.exit(1 if differ else 0)
PY
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$status"
