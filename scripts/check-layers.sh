#!/usr/bin/env bash
# Checks that the program's includes follow its layers; exits non-zero on any forbidden one.
#
# Between folders, from the top down: app/; input/ and print/; watch/; core/; console/. No
# folder includes one above it, input/ and print/ include neither each other, and print/
# includes nothing of console/: the printed page is no screen. The one edge that runs back up
# is the board display of console/ reading the state record of core/. The exact solver is a
# room of its own inside core/, core/exact/, whose files include nothing of the program but
# each other and the board's shared types (core/puzzle_cells.h); the grader, core/grade/, is
# another such room under the same rule.
# No file of the program includes anything of tests/, bench/ or fuzz/: what only they use is
# theirs (tests/support/), never the program's.
#
# Within a folder, its modules (a header and its source, by name) from the top down; a file
# includes only modules below its own:
#   app/         main, command_line, generate_command, solve_command, solve_pipeline,
#                answer_format, program_flow, puzzle_generator, room_to_run, puzzle_option,
#                puzzle_reader, input_reader, line_splitter, puzzle_record, puzzle_line,
#                quoted_text, json_text, csv_text, utf8_scan, fd_streams, standard_descriptors
#   input/       manual_entry, test_puzzles, puzzle_text
#   print/       hard_copy, hard_copy_page, printer_layer, cups_library, printer_deadlines
#   watch/       search_controls, search_panel, status_fields, print_outcome_text, reasons,
#                frame_history, search_frame
#   core/        solver, search_watcher, slow_pause, placement_check, clash_rule, blank_list,
#                program_state, text_field, print_job, print_outcome, search_counts,
#                puzzle_cells, board
#   core/exact/  puzzle_maker, other_solution, unavoidable_sets, grid_givens, cell_set,
#                complete_grid, seeded_draws, exact_solver, digit_places
#   core/grade/  grader, ladder, fish, subsets, locked_candidates, singles, nine_bits,
#                candidate_state
#   console/     board_display, status_row, console, terminal_device, terminal_read,
#                terminal_handover, terminal_size, key_decoder, screen_picture, published_cursor,
#                terminal_cursor, escape_sequences, write_all, line_end, console_device
# A new file is placed in its folder's order here before it passes.
set -uo pipefail

cd "$(dirname "$0")/.."
status=0
product_folders=(app input print watch core core/exact core/grade console)

declare -A order=(
  [app]="main command_line generate_command solve_command solve_pipeline answer_format
         program_flow puzzle_generator room_to_run puzzle_option puzzle_reader input_reader
         line_splitter puzzle_record puzzle_line quoted_text json_text csv_text utf8_scan
         fd_streams standard_descriptors"
  [input]="manual_entry test_puzzles puzzle_text"
  [print]="hard_copy hard_copy_page printer_layer cups_library printer_deadlines"
  [watch]="search_controls search_panel status_fields print_outcome_text reasons frame_history
           search_frame"

  [core]="solver search_watcher slow_pause placement_check clash_rule blank_list program_state
          text_field print_job print_outcome search_counts puzzle_cells board"
  [core/exact]="puzzle_maker other_solution unavoidable_sets grid_givens cell_set complete_grid
                seeded_draws exact_solver digit_places"
  [core/grade]="grader ladder fish subsets locked_candidates singles nine_bits candidate_state"
  [console]="board_display status_row console terminal_device terminal_read terminal_handover
             terminal_size key_decoder screen_picture published_cursor terminal_cursor escape_sequences
             write_all line_end console_device"
)


# The product's files.
product_files() {
  local folder
  for folder in "${product_folders[@]}"; do
    ls "$folder"/*.cpp "$folder"/*.h 2>/dev/null
  done
}

# forbid FOLDER INCLUDED [EXCEPT-PATTERN]: FOLDER's files must not include INCLUDED/; a hit whose
# "file:line:include" matches the extended regular expression EXCEPT-PATTERN is let through.
forbid() {
  local folder="$1" included="$2" except="${3:-}"
  local hits
  hits=$(grep -HnE "^#include \"$included/" "$folder"/*.cpp "$folder"/*.h 2>/dev/null)
  if [ -n "$except" ] && [ -n "$hits" ]; then
    hits=$(grep -vE "$except" <<<"$hits")
  fi
  if [ -n "$hits" ]; then
    status=1
    echo "layers: $folder/ must not include $included/:"
    sed 's/^/  /' <<<"$hits"
  fi
}

for folder in input print watch core core/exact core/grade console; do forbid "$folder" app; done
for included in input print; do
  for folder in watch core core/exact core/grade console; do forbid "$folder" "$included"; done
done
for folder in core core/exact core/grade console; do forbid "$folder" watch; done
forbid print console
forbid print input
forbid input print
forbid console core '^console/board_display\.(cpp|h):'

# The rooms of core/, the exact solver's and the grader's: each room's own files and the
# board's shared types, nothing else.
for room in core/exact core/grade; do
  hits=$(grep -HnE '^#include "' "$room"/*.cpp "$room"/*.h 2>/dev/null |
    grep -vE ":#include \"($room/[^\"/]+|core/puzzle_cells\.h)\"")
  if [ -n "$hits" ]; then
    status=1
    echo "layers: $room/ includes only $room/ and core/puzzle_cells.h:"
    sed 's/^/  /' <<<"$hits"
  fi
done

# Nothing of the tests, benchmarks or fuzzer, by any path that reaches them.
hits=$(product_files | xargs grep -HnE '^#include "(\.\./)*(tests|bench|fuzz)/' 2>/dev/null)
if [ -n "$hits" ]; then
  status=1
  echo "layers: the program must not include tests/, bench/ or fuzz/:"
  sed 's/^/  /' <<<"$hits"
fi

# The place of MODULE in FOLDER's order, counted from 0 at the top; empty when it has none.
place_of() {
  local folder="$1" module="$2" index=0 name
  for name in ${order[$folder]}; do
    if [ "$name" = "$module" ]; then
      echo "$index"
      return
    fi
    index=$((index + 1))
  done
}

for folder in "${product_folders[@]}"; do
  for file in "$folder"/*.cpp "$folder"/*.h; do
    [ -f "$file" ] || continue
    module=$(basename "${file%.*}")
    own=$(place_of "$folder" "$module")
    if [ -z "$own" ]; then
      status=1
      echo "layers: $file has no place in the order of $folder/ (scripts/check-layers.sh)"
      continue
    fi
    while IFS=: read -r line included; do
      [ -n "$line" ] || continue
      target=$(basename "${included%.*}")
      [ "$target" = "$module" ] && continue
      place=$(place_of "$folder" "$target")
      if [ -z "$place" ]; then
        status=1
        echo "layers: $file:$line includes $included, which has no place in the order of $folder/"
      elif [ "$place" -le "$own" ]; then
        status=1
        echo "layers: $file:$line includes $included, which is not below $module in $folder/"
      fi
    done < <(grep -nE "^#include \"$folder/[^/\"]+\"" "$file" |
      sed -E "s/^([0-9]+):#include \"([^\"]+)\".*/\1:\2/")
  done
done

[ "$status" -eq 0 ] &&
  echo "layers: app/, then input/ and print/, then watch/, then core/ with its rooms" \
    "core/exact/ and core/grade/, then console/; each folder in its order"
exit "$status"
