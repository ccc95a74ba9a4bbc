#include "core/placement_check.h"

#include <cstddef>
#include <cstdint>

#include "core/program_state.h"

namespace {

// The first row (or column) of the box that holds `index`: 1, 4 or 7.
std::int32_t BoxStart(std::int32_t index) { return index <= 3 ? 1 : (index <= 6 ? 4 : 7); }

bool ScanFinds(const ProgramState& state) {
    const Board& board = state.board;
    const std::int32_t value = state.candidate;
    const auto row = static_cast<std::size_t>(state.row);
    const auto col = static_cast<std::size_t>(state.col);
    for (std::size_t c = 1; c <= 9; ++c) {
        if (board[row][c] == value) return true;
    }
    for (std::size_t r = 1; r <= 9; ++r) {
        if (board[r][col] == value) return true;
    }
    const auto r0 = static_cast<std::size_t>(BoxStart(state.row));
    const auto c0 = static_cast<std::size_t>(BoxStart(state.col));
    for (std::size_t r = r0; r < r0 + 3; ++r) {
        for (std::size_t c = c0; c < c0 + 3; ++c) {
            if (board[r][c] == value) return true;
        }
    }
    return false;
}

}  // namespace

void CheckPlacement(ProgramState& state) {
    state.conflict = 0;
    if (state.candidate == 0) return;
    if (ScanFinds(state)) state.conflict = 1;
}
