#include "core/puzzle_cells.h"

#include <cstddef>

std::optional<GivenClash> FindGivenClash(const PuzzleCells& cells) {
    constexpr GivenClash::Unit UNITS[] = {GivenClash::Unit::Row, GivenClash::Unit::Column,
                                          GivenClash::Unit::Box};
    for (std::int32_t kind = 0; kind < 3; ++kind) {
        for (std::int32_t unit = 0; unit < 9; ++unit) {
            std::uint32_t seen = 0;
            for (std::int32_t k = 0; k < 9; ++k) {
                const std::int32_t row = kind == 0 ? unit : (kind == 1 ? k : unit / 3 * 3 + k / 3);
                const std::int32_t col = kind == 0 ? k : (kind == 1 ? unit : unit % 3 * 3 + k % 3);
                const std::int32_t digit =
                    cells[9 * static_cast<std::size_t>(row) + static_cast<std::size_t>(col)];
                if (digit == 0) continue;
                const std::uint32_t bit = 1U << digit;
                if ((seen & bit) != 0) return GivenClash{digit, UNITS[kind], unit + 1};
                seen |= bit;
            }
        }
    }
    return std::nullopt;
}
