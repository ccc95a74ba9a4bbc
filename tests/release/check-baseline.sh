#!/usr/bin/env bash
# Fails when the release program in BUILD-DIR uses an instruction that not every x86-64
# processor has (the baseline Debian's amd64 packages are built for) outside the copies of
# functions that the program picks at start only where the processor has it (target clones:
# their names end in the instruction set, such as ".popcnt"). `tzcnt` is let through: its
# encoding is `rep bsf`, which older processors run as `bsf`, and compilers emit it so.
# Exits 77, a skip, on any other processor than x86-64.
# Usage: check-baseline.sh BUILD-DIR
set -uo pipefail

program="$1/cellarithmics"
if [ "$(uname -m)" != x86_64 ]; then
  echo "check-baseline: not an x86-64 machine: nothing to check"
  exit 77
fi
if [ ! -x "$program" ]; then
  echo "check-baseline: $program is missing" >&2
  exit 1
fi
beyond='popcnt|lzcnt|andn|blsr|blsi|blsmsk|bzhi|pdep|pext|shlx|shrx|sarx|rorx|mulx|movbe|crc32'
found=$(objdump -d --no-show-raw-insn "$program" | awk -v beyond="^($beyond)\$" '
  /^[0-9a-f]+ <.*>:$/ { function_name = $2; next }
  {
    split($0, fields, "\t")
    split(fields[2], words, " ")
    wide = words[1] ~ beyond || fields[2] ~ /%ymm|%zmm/
    if (wide && function_name !~ /\.(popcnt|avx2|arch_x86_64_v[234])>:$/) print function_name, fields[2]
  }' | sort -u)
if [ -n "$found" ]; then
  echo "check-baseline: instructions beyond the x86-64 baseline outside target clones:" >&2
  head -n 20 <<<"$found" >&2
  exit 1
fi
clones=$(objdump -d --no-show-raw-insn "$program" | grep -cE '^[0-9a-f]+ <.*\.popcnt>:$')
echo "check-baseline: only baseline x86-64 instructions, but in $clones functions cloned for popcnt"
