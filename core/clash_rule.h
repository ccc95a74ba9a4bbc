#pragma once

// The rule every digit keeps: it stands at most once in each row, column and box. The
// placement check, the reasons shown to the watcher and the givens' check of puzzle text all
// read it from here, with the one table of the board's units.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/board.h"
#include "core/puzzle_cells.h"

// One row, column or box of the board and its nine cells in reading order.
struct Unit {
    enum class Kind : std::uint8_t { Row, Column, Box };
    Kind kind = Kind::Row;
    std::int32_t number = 0;  // the row or column 1..9; boxes 1..9 in reading order
    std::array<CellCode, 9> cells{};
};

// The 27 units: rows 1 to 9, then columns 1 to 9, then boxes 1 to 9.
extern const std::array<Unit, 27> UNITS;

// The units of the cell `code`, in the order clashes are looked for: its row, its column,
// its box.
std::array<const Unit*, 3> UnitsOf(CellCode code);

// How a message names a unit of this kind: "row", "column" or "box".
std::string_view UnitName(Unit::Kind kind);

// True when `digit` stands in a cell of `unit` other than `skipped` (0 skips none).
bool UnitHolds(const Board& board, const Unit& unit, std::int32_t digit, CellCode skipped = 0);

// The first of the units of the cell `code` (row, column, box) in which `digit` already
// stands, in a cell other than `skipped` (0 skips none); none when `digit` fits there.
const Unit* ClashingUnit(const Board& board, CellCode code, std::int32_t digit,
                         CellCode skipped = 0);

// Two givens with the same digit in one unit.
struct GivenClash {
    std::int32_t digit = 0;
    const Unit* unit = nullptr;
};

// The first clash among the givens of `cells`, looking through the units in the order of
// UNITS; none when every digit stands at most once in each of them.
std::optional<GivenClash> FindGivenClash(const PuzzleCells& cells);
