#!/usr/bin/env bash
# Checks, without changing any file, that the C++ files follow .clang-format and that the
# library's sources pass .clang-tidy; exits non-zero on any difference or warning.
# Usage: scripts/check-style.sh [build-dir]
#   build-dir is a CMake build folder for compile_commands.json (default build/style); it is
#   configured first, so its compile commands cover every library source.
set -uo pipefail

cd "$(dirname "$0")/.."
build="${1:-build/style}"
jobs=$(nproc 2>/dev/null || echo 2)
status=0

# Tracked files and new ones not ignored, so a check before a commit sees what will be added.
mapfile -t cxx_files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u)

format_report=$(clang-format --dry-run -Werror "${cxx_files[@]}" 2>&1)
format_places=$(grep -c 'Wclang-format-violations' <<<"$format_report")
format_files=$(grep 'Wclang-format-violations' <<<"$format_report" | cut -d: -f1 | sort -u)
if [ "$format_places" -gt 0 ]; then
  status=1
  echo "clang-format: $format_places places in $(wc -l <<<"$format_files") of ${#cxx_files[@]} files differ:"
  sed 's/^/  /' <<<"$format_files"
else
  echo "clang-format: all ${#cxx_files[@]} files follow .clang-format"
fi

# Configuring again keeps the compile commands in step with files added since the last build.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" >/dev/null || exit 1
else
  generator=$(command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
  cmake -S . -B "$build" -G "$generator" -DBUILD_TESTING=OFF >/dev/null || exit 1
fi

mapfile -t library_sources < <(git ls-files --cached --others --exclude-standard -- \
  'app/*.cpp' 'core/*.cpp' 'input/*.cpp' 'console/*.cpp' 'print/*.cpp' | sort -u)
tidy_report=$(printf '%s\n' "${library_sources[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet 2>/dev/null)
tidy_findings=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' <<<"$tidy_report" | sort -u)
if [ -n "$tidy_findings" ]; then
  status=1
  echo "clang-tidy: $(wc -l <<<"$tidy_findings") findings in ${#library_sources[@]} library sources:"
  sed 's/^/  /' <<<"$tidy_findings"
else
  echo "clang-tidy: no findings in ${#library_sources[@]} library sources"
fi

exit "$status"
