#include "core/clash_rule.h"

#include <cstddef>

namespace {

constexpr std::array<Unit, 27> MakeUnits() {
    std::array<Unit, 27> units{};
    for (std::int32_t n = 1; n <= 9; ++n) {
        const auto index = static_cast<std::size_t>(n - 1);
        Unit& row = units[index];
        Unit& column = units[index + 9];
        Unit& box = units[index + 18];
        row = {Unit::Kind::Row, n, {}};
        column = {Unit::Kind::Column, n, {}};
        box = {Unit::Kind::Box, n, {}};
        for (std::int32_t k = 1; k <= 9; ++k) {
            const auto cell = static_cast<std::size_t>(k - 1);
            row.cells[cell] = CellCodeOf(n, k);
            column.cells[cell] = CellCodeOf(k, n);
            box.cells[cell] =
                CellCodeOf((n - 1) / 3 * 3 + (k - 1) / 3 + 1, (n - 1) % 3 * 3 + (k - 1) % 3 + 1);
        }
    }
    return units;
}

// The box of a cell, 1..9 in reading order.
constexpr std::int32_t BoxNumberOf(CellCode code) {
    return (RowOf(code) - 1) / 3 * 3 + (ColumnOf(code) - 1) / 3 + 1;
}

}  // namespace

constinit const std::array<Unit, 27> UNITS = MakeUnits();

std::array<const Unit*, 3> UnitsOf(CellCode code) {
    const auto row = static_cast<std::size_t>(RowOf(code) - 1);
    const auto column = static_cast<std::size_t>(ColumnOf(code) - 1);
    const auto box = static_cast<std::size_t>(BoxNumberOf(code) - 1);
    return {&UNITS[row], &UNITS[column + 9], &UNITS[box + 18]};
}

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

bool UnitHolds(const Board& board, const Unit& unit, std::int32_t digit, CellCode skipped) {
    for (const CellCode cell : unit.cells) {
        if (cell != skipped && CellAt(board, cell) == digit) return true;
    }
    return false;
}

const Unit* ClashingUnit(const Board& board, CellCode code, std::int32_t digit, CellCode skipped) {
    for (const Unit* unit : UnitsOf(code)) {
        if (UnitHolds(board, *unit, digit, skipped)) return unit;
    }
    return nullptr;
}

std::optional<GivenClash> FindGivenClash(const PuzzleCells& cells) {
    for (const Unit& unit : UNITS) {
        std::uint32_t seen = 0;
        for (const CellCode cell : unit.cells) {
            const std::int32_t digit = cells[static_cast<std::size_t>(ReadingIndexOf(cell))];
            if (digit == 0) continue;
            const std::uint32_t bit = 1U << digit;
            if ((seen & bit) != 0) return GivenClash{digit, &unit};
            seen |= bit;
        }
    }
    return std::nullopt;
}
