/*
 * Explains in words why a digit cannot stand in a cell, or why a board can no longer be completed;
 * an empty string means that no such reason was found. Both answers rest on a table of 27 units,
 * built anew when asked for and scanned cell by cell. ClashPlace looks through the three units of
 * one cell, Fits reads its empty answer as a yes, and GivensDeadEnd asks Fits about blank cells
 * without changing the board.
 */
#include "core/board_faults.h"

#include <array>
#include <cstddef>

namespace {

// The rows and columns of one row, column or box, cell by cell.
struct Unit {
    const char* name;
    std::int32_t number;
    std::array<std::array<std::int32_t, 2>, 9> cells;
};

std::int32_t At(const Board& board, std::int32_t row, std::int32_t col) {
    return board[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// Boxes are numbered in reading order: row 5, column 7 gives 4 / 3 * 3 + 6 / 3 + 1 = 6.
std::int32_t BoxOf(std::int32_t row, std::int32_t col) {
    return (row - 1) / 3 * 3 + (col - 1) / 3 + 1;
}

// The 27 units: rows 1 to 9, columns 1 to 9, boxes 1 to 9.
std::array<Unit, 27> Units() {
    std::array<Unit, 27> units{};
    for (std::int32_t n = 1; n <= 9; ++n) {
        const auto index = static_cast<std::size_t>(n) - 1;
        Unit& row = units[index];
        Unit& column = units[index + 9];
        Unit& box = units[index + 18];
        row = {"row", n, {}};
        column = {"column", n, {}};
        box = {"box", n, {}};
        for (std::int32_t k = 1; k <= 9; ++k) {
            const auto cell = static_cast<std::size_t>(k) - 1;
            row.cells[cell] = {n, k};
            column.cells[cell] = {k, n};
            // The inverse of BoxOf: box 6 with k = 4 gives row 3 + 1 + 1 = 5 and column 6 + 0 + 1
            // = 7.
            box.cells[cell] = {(n - 1) / 3 * 3 + (k - 1) / 3 + 1,
                               (n - 1) % 3 * 3 + (k - 1) % 3 + 1};
        }
    }
    return units;
}

bool Holds(const Board& board, const Unit& unit, std::int32_t digit, std::int32_t skipRow,
           std::int32_t skipCol) {
    for (const auto& [row, col] : unit.cells) {
        if ((row != skipRow || col != skipCol) && At(board, row, col) == digit) return true;
    }
    return false;
}

// True when `digit` can stand in the blank cell at `row`, `col`.
bool Fits(const Board& board, std::int32_t row, std::int32_t col, std::int32_t digit) {
    return ClashPlace(board, row, col, digit).empty();
}

}  // namespace

std::string ClashPlace(const Board& board, std::int32_t row, std::int32_t col, std::int32_t digit) {
    const std::array<Unit, 27> units = Units();
    // Rows are units 0 to 8, columns 9 to 17, boxes 18 to 26.
    const auto rowUnit = static_cast<std::size_t>(row) - 1;
    const auto columnUnit = static_cast<std::size_t>(col) + 8;
    const auto boxUnit = static_cast<std::size_t>(BoxOf(row, col)) + 17;
    // The order decides the answer when a digit clashes in several units: row first, then column,
    // then box.
    const Unit* const places[] = {&units[rowUnit], &units[columnUnit], &units[boxUnit]};
    for (const Unit* unit : places) {
        if (Holds(board, *unit, digit, row, col)) {
            return std::string(unit->name) + " " + std::to_string(unit->number);
        }
    }
    return "";
}

std::string GivensDeadEnd(const Board& board) {
    for (std::int32_t row = 1; row <= 9; ++row) {
        for (std::int32_t col = 1; col <= 9; ++col) {
            if (At(board, row, col) != 0) continue;
            bool any = false;
            for (std::int32_t digit = 1; digit <= 9 && !any; ++digit) {
                any = Fits(board, row, col, digit);
            }
            if (!any) {
                return "row " + std::to_string(row) + ", column " + std::to_string(col) +
                       ": no digit fits";
            }
        }
    }
    // Even when each blank cell has a candidate, a unit can lack a place for one of its digits,
    // hence this second test; passing both does not prove that a solution exists.
    for (const Unit& unit : Units()) {
        for (std::int32_t digit = 1; digit <= 9; ++digit) {
            // Cells start at row 1, column 1, so 0, 0 skips none.
            if (Holds(board, unit, digit, 0, 0)) continue;
            bool placeLeft = false;
            for (const auto& [row, col] : unit.cells) {
                if (At(board, row, col) == 0 && Fits(board, row, col, digit)) placeLeft = true;
            }
            if (!placeLeft) {
                return std::string(unit.name) + " " + std::to_string(unit.number) +
                       ": no place left for " + std::to_string(digit);
            }
        }
    }
    return "";
}
