/*
 * Puts unit kinds into words and finds the first repeated given by walking UNITS with a fresh set
 * of seen digits for each unit.
 */
#include "core/clash_rule.h"

std::string_view UnitName(Unit::Kind kind) {
    switch (kind) {
        case Unit::Kind::Row:
            return "row";
        case Unit::Kind::Column:
            return "column";
        case Unit::Kind::Box:
            return "box";
    }
    return "unit";
}

std::optional<GivenClash> FindGivenClash(const PuzzleCells& cells) {
    for (const Unit& unit : UNITS) {
        std::uint32_t seen = 0;
        for (const CellCode cell : unit.cells) {
            const std::int32_t digit = cells[static_cast<std::size_t>(ReadingIndexOf(cell))];
            if (digit == 0) continue;
            // One bit per digit: 5 sets bit 5, value 32, and a second 5 finds it set.
            const std::uint32_t bit = 1U << digit;
            if ((seen & bit) != 0) return GivenClash{digit, &unit};
            seen |= bit;
        }
    }
    return std::nullopt;
}
