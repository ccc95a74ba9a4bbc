/*
 * Looks through the rows, then the columns, then the boxes for a digit that stands twice, and
 * stops at the first repeat.
 */
#include "core/puzzle_cells.h"

#include <cstddef>

#include "core/board.h"

std::optional<GivenClash> FindGivenClash(const PuzzleCells& cells) {
    constexpr GivenClash::Unit UNITS[] = {GivenClash::Unit::Row, GivenClash::Unit::Column,
                                          GivenClash::Unit::Box};
    for (std::int32_t kind = 0; kind < 3; ++kind) {
        for (std::int32_t unit = 0; unit < 9; ++unit) {
            // Bit d is set once digit d has been met in this unit; it starts empty for each unit.
            std::uint32_t seen = 0;
            for (std::int32_t k = 0; k < 9; ++k) {
                // 0-based, in unit order: the row's cells, the column's, the box's.
                const std::int32_t row = kind == 0 ? unit : (kind == 1 ? k : unit / 3 * 3 + k / 3);
                // Box unit 5 with k = 7 gives row 3 + 2 = 5 and column 6 + 1 = 7.
                const std::int32_t col = kind == 0 ? k : (kind == 1 ? unit : unit % 3 * 3 + k % 3);
                const CellCode code = CellCodeOf(row + 1, col + 1);
                const std::int32_t digit = cells[static_cast<std::size_t>(ReadingIndexOf(code))];
                if (digit == 0) continue;
                const std::uint32_t bit = 1U << digit;
                if ((seen & bit) != 0) return GivenClash{digit, UNITS[kind], unit + 1};
                seen |= bit;
            }
        }
    }
    return std::nullopt;
}
