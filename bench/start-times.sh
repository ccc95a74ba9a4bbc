#!/usr/bin/env bash
# The time a process takes from its start to its end, the median of many starts, for
# `cellarithmics --version`, `--help` and `--solve` of one puzzle, beside /bin/true and, when
# given, another solver fed the same puzzle line on standard input (tdoku's example driver, as
# a yardstick only) and another build of ours. Each start is spawned and waited for on its own.
# Usage: bench/start-times.sh [program] [starts] [other program...]
#   (default: build/release/cellarithmics, 200 starts; OTHER="command args" for the yardstick)
set -euo pipefail

cd "$(dirname "$0")/.."
program="${1:-build/release/cellarithmics}"
starts="${2:-200}"
shift $(($# < 2 ? $# : 2))
puzzle=004008057002005003510070084026010370058360000000829060400700832200690705000480090

python3 - "$starts" "$puzzle" "${OTHER:-}" "$program" "$@" <<'PY'
import os, shlex, statistics, subprocess, sys, time
starts, puzzle, other = int(sys.argv[1]), sys.argv[2], sys.argv[3]
programs = sys.argv[4:]
runs = [("/bin/true", ["/bin/true"], None)]
for program in programs:
    runs += [(f"{program} --version", [program, "--version"], None),
             (f"{program} --help", [program, "--help"], None),
             (f"{program} --solve (one puzzle)", [program, "--solve"], puzzle + "\n")]
if other:
    runs.append((f"{other} (one puzzle)", shlex.split(other), puzzle.replace("0", ".") + "\n"))
times = {name: [] for name, _, _ in runs}
# The commands take turns, so that a machine that drifts slows all of them alike.
for _ in range(starts):
    for name, argv, feed in runs:
        start = time.perf_counter()
        subprocess.run(argv, input=feed, text=True, stdout=subprocess.DEVNULL, check=False)
        times[name].append(time.perf_counter() - start)
for name, _, _ in runs:
    print(f"{statistics.median(times[name]) * 1000:7.2f} ms  {name}")
PY
