#include "input/puzzle_text.h"

#include <cstddef>
#include <cstdint>

#include "core/blank_list.h"
#include "core/program_state.h"

void LoadPuzzleText(ProgramState& state, std::string_view cells) {
    state.slot = FIRST_SLOT;
    std::size_t next = 0;
    for (std::int32_t r = 1; r <= 9; ++r) {
        for (std::int32_t c = 1; c <= 9; ++c) {
            const char cell = cells[next++];
            const std::int32_t value = cell == '.' ? 0 : cell - '0';
            state.board[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = value;
            if (value == 0) AppendBlank(state, r * 10 + c);
        }
    }
}
