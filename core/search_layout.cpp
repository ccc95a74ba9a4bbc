/*
 * Prepares the board and the blank list for quick placement checks. The digits standing go into
 * the unit masks first; then the list is walked to its 0, each code checked before its cell is
 * recorded. The cells point into `state.board`, so a layout serves only while that state stays in
 * place.
 */
#include "core/search_layout.h"

#include <cstddef>

#include "core/program_state.h"

bool LayOutSearch(ProgramState& state, SearchLayout& layout) {
    layout.units.fill(0);
    for (std::size_t r = 1; r <= 9; ++r) {
        for (std::size_t c = 1; c <= 9; ++c) {
            const std::int32_t value = state.board[r][c];
            // Anything but a digit never matches a candidate, so it stands in no mask.
            if (value < 1 || value > 9) continue;
            const DigitMask bit = DigitMask{1} << (value - 1);
            layout.units[r - 1] |= bit;
            layout.units[9 + c - 1] |= bit;
            // Row 5, column 8: 18 + 3 + 2 = 23.
            layout.units[18 + (r - 1) / 3 * 3 + (c - 1) / 3] |= bit;
        }
    }

    std::array<bool, 100> listed{};
    layout.count = 0;
    for (;;) {
        const CellCode code = state.blanks[static_cast<std::size_t>(SlotOfDepth(layout.count))];
        if (code == 0) return true;
        if (layout.count == 81) return false;  // a code past every cell repeats one
        const std::int32_t row = code / 10;
        const std::int32_t col = code % 10;
        // Keeps the indexing below in range: code 100 fails by its row, 40 by its column; a
        // remainder cannot exceed 9.
        if (row < 1 || row > 9 || col < 1) return false;
        const auto r = static_cast<std::size_t>(row);
        const auto c = static_cast<std::size_t>(col);
        if (listed[static_cast<std::size_t>(code)] || state.board[r][c] != 0) return false;
        listed[static_cast<std::size_t>(code)] = true;
        SearchLayout::Cell& cell = layout.cells[static_cast<std::size_t>(layout.count)];
        cell.value = &state.board[r][c];
        cell.code = code;
        cell.rowUnit = static_cast<std::uint8_t>(r - 1);
        cell.colUnit = static_cast<std::uint8_t>(9 + c - 1);
        cell.boxUnit = static_cast<std::uint8_t>(18 + (r - 1) / 3 * 3 + (c - 1) / 3);
        ++layout.count;
    }
}
