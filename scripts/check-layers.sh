#!/usr/bin/env bash
# Checks that no folder of the program includes a folder above it. From the top down: app/;
# input/ and print/; core/; console/. The one edge that runs back up is the board display of
# console/ reading the state record of core/. Exits non-zero on any forbidden include.
set -uo pipefail

cd "$(dirname "$0")/.."
status=0

# forbid FOLDER INCLUDED [EXCEPT-FILE-PATTERN]: FOLDER's files must not include INCLUDED/.
forbid() {
  local folder="$1" included="$2" except="${3:-}"
  local hits
  hits=$(grep -HnE "^#include \"$included/" "$folder"/*.cpp "$folder"/*.h 2>/dev/null)
  if [ -n "$except" ] && [ -n "$hits" ]; then
    hits=$(grep -vE "^$folder/$except:" <<<"$hits")
  fi
  if [ -n "$hits" ]; then
    status=1
    echo "layers: $folder/ must not include $included/:"
    sed 's/^/  /' <<<"$hits"
  fi
}

for folder in core input print console; do forbid "$folder" app; done
for included in input print; do
  forbid core "$included"
  forbid console "$included"
done
forbid print console
forbid print input
forbid input print
forbid console core 'board_display\.(cpp|h)'

[ "$status" -eq 0 ] && echo "layers: app/, then input/ and print/, then core/, then console/"
exit "$status"
