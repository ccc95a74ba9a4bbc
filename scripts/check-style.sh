#!/usr/bin/env bash
# Checks, without changing any file, that the C++ files follow .clang-format, that the library's
# sources pass .clang-tidy, and that no folder includes one it must not; exits non-zero on any
# difference, finding or forbidden include, and also when a tool is missing or fails, or when
# there is nothing to check.
# Usage: [JOBS=N] scripts/check-style.sh [build-dir]
#   build-dir is a CMake build folder for compile_commands.json (default build/style); it is
#   configured first, so its compile commands cover every library source. JOBS is how many
#   clang-tidy runs at once (default: one for each processor).
set -uo pipefail

cd "$(dirname "$0")/.."
build="${1:-build/style}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
status=0

fail() {
  echo "check-style: $*" >&2
  exit 1
}

[[ $jobs =~ ^[1-9][0-9]*$ ]] || fail "JOBS must be a whole number from 1 up, not '$jobs'"

for tool in clang-format clang-tidy cmake; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (make style installs it)"
  "$tool" --version >/dev/null 2>&1 || fail "$tool does not run: $tool --version failed"
done

# The files to check: in a git checkout the tracked ones and new ones not ignored, so that a
# check before a commit sees what will be added; elsewhere every source file of the tree.
list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- "$@"
  else
    local patterns=()
    for pattern in "$@"; do patterns+=(-o -path "./$pattern"); done
    find . -path ./build -prune -o \( -false "${patterns[@]}" \) -type f -print | sed 's|^\./||'
  fi
}

# Files deleted from the work tree but still in the index are not there to check.
existing() {
  while IFS= read -r file; do [ -f "$file" ] && echo "$file"; done
}

mapfile -t cxx_files < <(list_files '*.cpp' '*.h' | existing | sort -u)
[ ${#cxx_files[@]} -gt 0 ] || fail "no C++ files found to check"

format_report=$(clang-format --dry-run -Werror "${cxx_files[@]}" 2>&1)
format_status=$?
format_files=$(grep 'Wclang-format-violations' <<<"$format_report" | cut -d: -f1 | sort -u)
if [ -n "$format_files" ]; then
  status=1
  echo "clang-format: $(wc -l <<<"$format_files") of ${#cxx_files[@]} files differ:"
  sed 's/^/  /' <<<"$format_files"
elif [ "$format_status" -ne 0 ]; then
  fail "clang-format failed (status $format_status) without naming a difference:"$'\n'"$format_report"
else
  echo "clang-format: all ${#cxx_files[@]} files follow .clang-format"
fi

# Configuring again keeps the compile commands in step with files added since the last build.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" >/dev/null || fail "cmake could not configure $build"
else
  generator=$(command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
  cmake -S . -B "$build" -G "$generator" -DBUILD_TESTING=OFF >/dev/null ||
    fail "cmake could not configure $build"
fi

mapfile -t library_sources < <(list_files 'app/*.cpp' 'core/*.cpp' 'input/*.cpp' 'watch/*.cpp' \
  'console/*.cpp' 'print/*.cpp' | existing | sort -u)
[ ${#library_sources[@]} -gt 0 ] || fail "no library sources found to check"
tidy_report=$(printf '%s\n' "${library_sources[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet 2>&1)
tidy_status=$?
tidy_findings=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' <<<"$tidy_report" | sort -u)
if [ -n "$tidy_findings" ]; then
  status=1
  echo "clang-tidy: $(wc -l <<<"$tidy_findings") findings in ${#library_sources[@]} library sources:"
  sed 's/^/  /' <<<"$tidy_findings"
elif [ "$tidy_status" -ne 0 ]; then
  fail "clang-tidy failed (status $tidy_status) without a finding:"$'\n'"$(tail -20 <<<"$tidy_report")"
else
  echo "clang-tidy: no findings in ${#library_sources[@]} library sources"
fi

scripts/check-layers.sh || status=1

exit "$status"
