#pragma once

// The rule every digit keeps: it stands at most once in each row, column and box. The
// placement check, the reasons shown to the watcher and the givens' check of puzzle text all
// read it from here, with the one table of the board's units.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/board.h"
#include "core/puzzle_cells.h"

// One row, column or box of the board: its nine cells in reading order, the first of them at
// `firstRow`, `firstColumn`.
struct Unit {
    enum class Kind : std::uint8_t { Row, Column, Box };
    Kind kind = Kind::Row;
    std::int32_t number = 0;  // the row or column 1..9; boxes 1..9 in reading order
    std::array<CellCode, 9> cells{};
    std::int32_t firstRow = 0;
    std::int32_t firstColumn = 0;
};

namespace clash_rule_tables {

constexpr std::array<Unit, 27> MakeUnits() {
    std::array<Unit, 27> units{};
    for (std::int32_t n = 1; n <= 9; ++n) {
        const auto index = static_cast<std::size_t>(n - 1);
        Unit& row = units[index];
        Unit& column = units[index + 9];
        Unit& box = units[index + 18];
        row = {Unit::Kind::Row, n, {}, n, 1};
        column = {Unit::Kind::Column, n, {}, 1, n};
        box = {Unit::Kind::Box, n, {}, (n - 1) / 3 * 3 + 1, (n - 1) % 3 * 3 + 1};
        for (std::int32_t k = 1; k <= 9; ++k) {
            const auto cell = static_cast<std::size_t>(k - 1);
            row.cells[cell] = CellCodeOf(n, k);
            column.cells[cell] = CellCodeOf(k, n);
            box.cells[cell] = CellCodeOf(box.firstRow + (k - 1) / 3, box.firstColumn + (k - 1) % 3);
        }
    }
    return units;
}

// Where a cell's units stand: their places in UNITS, and the first rows and columns of its
// row, column and box, looked up rather than worked out with divisions, since the placement
// check asks for them for every digit the search tries.
struct CellUnits {
    std::array<std::uint8_t, 3> units;  // its row, column and box in UNITS
    std::uint8_t row;
    std::uint8_t column;
    std::uint8_t boxRow;
    std::uint8_t boxColumn;
};

// The units of each cell, by cell code, taken from the units' own cells.
constexpr std::array<CellUnits, 100> MakeUnitsOfCells(const std::array<Unit, 27>& units) {
    std::array<CellUnits, 100> table{};
    for (std::size_t place = 0; place < units.size(); ++place) {
        const Unit& unit = units[place];
        for (const CellCode cell : unit.cells) {
            CellUnits& entry = table[static_cast<std::size_t>(cell)];
            entry.units[static_cast<std::size_t>(unit.kind)] = static_cast<std::uint8_t>(place);
            entry.row = static_cast<std::uint8_t>(RowOf(cell));
            entry.column = static_cast<std::uint8_t>(ColumnOf(cell));
            if (unit.kind == Unit::Kind::Box) {
                entry.boxRow = static_cast<std::uint8_t>(unit.firstRow);
                entry.boxColumn = static_cast<std::uint8_t>(unit.firstColumn);
            }
        }
    }
    return table;
}

// True when `digit` stands in the `ROWS` by `COLUMNS` cells from `firstRow`, `firstColumn`,
// but for `skipped`. Loops of a fixed length over the board's rows, which the compiler unrolls:
// the search checks three units for every digit it tries.
template <std::int32_t ROWS, std::int32_t COLUMNS>
constexpr bool RectangleHolds(const Board& board, std::int32_t firstRow, std::int32_t firstColumn,
                              std::int32_t digit, CellCode skipped) {
    for (std::int32_t row = firstRow; row < firstRow + ROWS; ++row) {
        const auto& line = board[static_cast<std::size_t>(row)];
        for (std::int32_t col = firstColumn; col < firstColumn + COLUMNS; ++col) {
            if (line[static_cast<std::size_t>(col)] == digit && CellCodeOf(row, col) != skipped) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace clash_rule_tables

// The 27 units: rows 1 to 9, then columns 1 to 9, then boxes 1 to 9.
inline constexpr std::array<Unit, 27> UNITS = clash_rule_tables::MakeUnits();

// Where the units of each cell stand, by cell code.
inline constexpr std::array<clash_rule_tables::CellUnits, 100> UNITS_OF_CELLS =
    clash_rule_tables::MakeUnitsOfCells(UNITS);

// The units of the cell `code`, in the order clashes are looked for: its row, its column,
// its box.
inline std::array<const Unit*, 3> UnitsOf(CellCode code) {
    const auto& units = UNITS_OF_CELLS[static_cast<std::size_t>(code)].units;
    return {&UNITS[units[0]], &UNITS[units[1]], &UNITS[units[2]]};
}

// How a message names a unit of this kind: "row", "column" or "box".
std::string_view UnitName(Unit::Kind kind);

// True when `digit` stands in a cell of `unit` other than `skipped` (0 skips none).
inline bool UnitHolds(const Board& board, const Unit& unit, std::int32_t digit,
                      CellCode skipped = 0) {
    using clash_rule_tables::RectangleHolds;
    switch (unit.kind) {
        case Unit::Kind::Row:
            return RectangleHolds<1, 9>(board, unit.firstRow, unit.firstColumn, digit, skipped);
        case Unit::Kind::Column:
            return RectangleHolds<9, 1>(board, unit.firstRow, unit.firstColumn, digit, skipped);
        case Unit::Kind::Box:
            return RectangleHolds<3, 3>(board, unit.firstRow, unit.firstColumn, digit, skipped);
    }
    return false;
}

// The first of the units of the cell `code` (row, column, box) in which `digit` already
// stands, in a cell other than `skipped` (0 skips none); none when `digit` fits there.
inline const Unit* ClashingUnit(const Board& board, CellCode code, std::int32_t digit,
                                CellCode skipped = 0) {
    using clash_rule_tables::RectangleHolds;
    // UnitHolds for the cell's row, column and box, with their kinds known: the placement
    // check asks this for every digit the search tries.
    const clash_rule_tables::CellUnits& cell = UNITS_OF_CELLS[static_cast<std::size_t>(code)];
    const auto unit = [&cell](std::size_t kind) { return &UNITS[cell.units[kind]]; };
    if (RectangleHolds<1, 9>(board, cell.row, 1, digit, skipped)) return unit(0);
    if (RectangleHolds<9, 1>(board, 1, cell.column, digit, skipped)) return unit(1);
    if (RectangleHolds<3, 3>(board, cell.boxRow, cell.boxColumn, digit, skipped)) return unit(2);
    return nullptr;
}

// Two givens with the same digit in one unit.
struct GivenClash {
    std::int32_t digit = 0;
    const Unit* unit = nullptr;
};

// The first clash among the givens of `cells`, looking through the units in the order of
// UNITS; none when every digit stands at most once in each of them.
std::optional<GivenClash> FindGivenClash(const PuzzleCells& cells);
