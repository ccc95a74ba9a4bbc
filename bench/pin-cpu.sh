# shellcheck shell=bash disable=SC2034
# Sourced by the benchmark scripts from the top of the tree: sets `pin` to the command that pins
# a program to one processor, CPU or else the last one this process may run on, or to nothing
# where taskset is missing.
pin=()
if command -v taskset >/dev/null 2>&1; then
  cpu=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status |
    grep -oE '[0-9]+' | tail -n 1)
  [ -n "$cpu" ] && pin=(taskset -c "${CPU:-$cpu}")
fi
