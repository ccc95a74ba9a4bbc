#!/usr/bin/env bash
# Times variants of the exact solver side by side in one process (bench/variant_driver.cpp),
# board by board and in turn, pinned to one processor, and checks that they all answer alike:
# how a change to the solver is measured against the solver before it, on the same boards in
# the same run, so that the machine's drift weighs on both alike. A variant is a git revision
# or a folder that holds a copy of the tree; its core/exact/digit_places.cpp and
# core/exact/exact_solver.cpp, with its own headers, are compiled with every function the two
# headers declare renamed after the variant, so that all of them link into one program.
#
# Usage: bench/compare-variants.sh NAME=SOURCE... -- [driver options] FILE...
#   NAME    a name for the report (letters, digits and _)
#   SOURCE  a git revision (HEAD, main, a commit) or a folder holding a tree (. for the
#           working tree, edits included)
#   driver options: --rounds N (default 5), --boards (every board's times), --first (tdoku
#           giving our answer rather than counting to two)
# TDOKU_DIR, a built tdoku checkout as bench/compare-tdoku.sh takes it, adds tdoku beside them
# (a yardstick only); CPU picks the processor (default the last allowed one); BUILD_DIR our
# release build (default build/release), whose library gives the rest of the solver;
# VARIANT_FLAGS more compiler options for the variants (-march=x86-64-v3, to see what a newer
# processor's instructions give).
# Example: bench/compare-variants.sh before=HEAD after=. -- data/slowest17.txt
set -euo pipefail

cd "$(dirname "$0")/.."
usage="usage: bench/compare-variants.sh NAME=SOURCE... -- [--rounds N] [--boards] [--first] FILE..."
variants=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  variants+=("$1")
  shift
done
if [ $# -eq 0 ] || [ ${#variants[@]} -eq 0 ]; then
  echo "$usage" >&2
  exit 2
fi
shift
build=${BUILD_DIR:-build/release}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target cellarithmics_lib -j 4 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

objects=()
declarations=""
list=""
for variant in "${variants[@]}"; do
  name=${variant%%=*}
  source=${variant#*=}
  if ! [[ $name =~ ^[A-Za-z0-9_]+$ ]] || [ "$name" = "$variant" ]; then
    echo "compare-variants: '$variant' is no NAME=SOURCE" >&2
    exit 2
  fi
  tree=$work/$name
  mkdir -p "$tree"
  if [ -d "$source" ]; then
    cp -r "$source/core" "$tree/"
  elif git rev-parse --verify --quiet "$source^{commit}" >/dev/null; then
    git archive "$source" core | tar -x -C "$tree"
  else
    echo "compare-variants: '$source' is neither a folder nor a git revision" >&2
    exit 2
  fi
  # Every function the two files define outside their anonymous namespaces takes the variant's
  # name, so that no two variants define the same symbol: found in a first build of them.
  defines=()
  for file in digit_places exact_solver; do
    g++ -std=c++20 -O1 ${VARIANT_FLAGS:-} -I"$tree" -I. -c "$tree/core/exact/$file.cpp" -o "$work/probe.o"
    for function in $(nm -C --defined-only --extern-only "$work/probe.o" |
      sed -nE 's/^[0-9a-f]+ [TDBR] ([A-Za-z_][A-Za-z0-9_]*)\(.*/\1/p' | sort -u); do
      defines+=("-D$function=${function}_$name")
    done
  done
  for file in digit_places exact_solver; do
    g++ -std=c++20 -O3 -DNDEBUG ${VARIANT_FLAGS:-} -I"$tree" -I. "${defines[@]}" \
      -c "$tree/core/exact/$file.cpp" -o "$work/${name}_$file.o"
    objects+=("$work/${name}_$file.o")
  done
  declarations+="SolutionCount SolveFirst_$name(const PuzzleCells&, PuzzleCells&,"
  declarations+=" const ExactSearchTick&, ExactSolveCost*);"$'\n'
  list+="{\"$name\", SolveFirst_$name}, "
done
printf '%s#define VARIANTS {%s}\n' "$declarations" "$list" >"$work/variants.inc"

tdoku=()
if [ -n "${TDOKU_DIR:-}" ]; then
  library=$(find "$TDOKU_DIR" -name libtdoku_static.a -type f 2>/dev/null | head -n 1 || true)
  if [ ! -f "$TDOKU_DIR/include/tdoku.h" ] || [ -z "$library" ]; then
    echo "compare-variants: $TDOKU_DIR holds no built tdoku (include/tdoku.h and" \
      "libtdoku_static.a)" >&2
    exit 2
  fi
  tdoku=(-DWITH_TDOKU -I"$TDOKU_DIR/include" "$library")
fi
driver=$work/variant_driver
g++ -std=c++20 -O3 -DNDEBUG -I. -I"$work" bench/variant_driver.cpp "${objects[@]}" \
  "$build/libcellarithmics_lib.a" "${tdoku[@]}" -lm -o "$driver"

# shellcheck source=bench/pin-cpu.sh
. bench/pin-cpu.sh
echo "pinned: ${pin[*]:-no}; load $(cut -d' ' -f1-3 /proc/loadavg)"
"${pin[@]}" "$driver" "$@"
