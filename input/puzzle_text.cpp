/*
 * Turns an 81-character puzzle text into board cells and blank-list entries, checking the whole
 * text before the first write.
 */
#include "input/puzzle_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/blank_list.h"
#include "core/board.h"
#include "core/program_state.h"

bool LoadPuzzleText(ProgramState& state, std::string_view cells) {
    if (cells.size() != 81 || !std::all_of(cells.begin(), cells.end(), IsCellCharacter)) {
        return false;
    }
    state.slot = FIRST_SLOT;
    std::size_t next = 0;
    for (std::int32_t r = 1; r <= 9; ++r) {
        for (std::int32_t c = 1; c <= 9; ++c) {
            // `next` keeps step with the loops: row 2, column 1 reads cells[9], as the board
            // counts from 1.
            const std::int32_t value = CellValueOf(cells[next++]);
            state.board[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = value;
            if (value == 0) AppendBlank(state, CellCodeOf(r, c));
        }
    }
    return true;
}
