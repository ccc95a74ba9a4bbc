/*
 * Keeps several bit-mask views of one set of givens in step, so that queries combine a few words
 * instead of scanning cells. The constructor, Take and Put all go through Flip, whose XORs undo
 * themselves, so Take and Put must alternate for a cell. FreePlaces and FreeDigits only read the
 * masks.
 */
#include "core/exact/grid_givens.h"

namespace {

constexpr BandCells ROW_CELLS = 0x1FF;
constexpr BandCells BOX_CELLS = 0x7 | (0x7 << 9) | (0x7 << 18);  // the first box of a band

// Cell 40 (row 4, column 4) gives 40 / 27 * 3 + 4 / 3 = 3 + 1 = box 4.
constexpr std::size_t BoxOf(std::size_t cell) { return cell / 27 * 3 + cell % 9 / 3; }

// For three bits, one for each row (or box) of a band: the band's cells in those rows (boxes).
constexpr std::array<BandCells, 8> ROWS_OF_BAND = [] {
    std::array<BandCells, 8> table{};
    for (std::size_t rows = 0; rows < 8; ++rows) {
        for (std::size_t row = 0; row < 3; ++row) {
            if ((rows >> row & 1U) != 0) table[rows] |= ROW_CELLS << (9 * row);
        }
    }
    return table;
}();
constexpr std::array<BandCells, 8> BOXES_OF_BAND = [] {
    std::array<BandCells, 8> table{};
    for (std::size_t boxes = 0; boxes < 8; ++boxes) {
        for (std::size_t box = 0; box < 3; ++box) {
            if ((boxes >> box & 1U) != 0) table[boxes] |= BOX_CELLS << (3 * box);
        }
    }
    return table;
}();

}  // namespace

GridGivens::GridGivens(const PuzzleCells& grid) : grid_(grid), puzzle_(grid) {
    // Every cell starts blank in the records, and each flip below makes it a given.
    blanks_.fill((BandCells{1} << 27) - 1);
    for (std::size_t cell = 0; cell < 81; ++cell) {
        cells_.Add(cell);
        Flip(cell, grid[cell]);
    }
}

// The digit comes from the grid, since the puzzle's cell is already 0 by then.
void GridGivens::Take(std::size_t cell) {
    puzzle_[cell] = 0;
    cells_.Remove(cell);
    Flip(cell, grid_[cell]);
}

void GridGivens::Put(std::size_t cell) {
    puzzle_[cell] = grid_[cell];
    cells_.Add(cell);
    Flip(cell, grid_[cell]);
}

// One bit per digit and unit is enough because a complete grid holds each digit once in a unit; a
// repeated digit would cancel its own bit.
void GridGivens::Flip(std::size_t cell, int digit) {
    const auto index = static_cast<std::size_t>(digit - 1);
    const std::size_t row = cell / 9;
    const std::size_t column = cell % 9;
    const std::size_t box = BoxOf(cell);
    rowsOf_[index] ^= 1U << row;
    columnsOf_[index] ^= 1U << column;
    boxesOf_[index] ^= 1U << box;
    rowDigits_[row] ^= 1U << index;
    columnDigits_[column] ^= 1U << index;
    boxDigits_[box] ^= 1U << index;
    given_[cell / 27][index] ^= BandCells{1} << (cell % 27);
    blanks_[cell / 27] ^= BandCells{1} << (cell % 27);
}

// With the digit given in row 4, band 1 shifts the complement by 3 and gets 0b101, so only the
// band's rows 0 and 2 stay.
BandCells GridGivens::FreePlaces(std::int32_t digit, std::int32_t band) const {
    const auto index = static_cast<std::size_t>(digit);
    const auto shift = static_cast<std::uint32_t>(3 * band);
    const std::uint32_t freeColumns = ~columnsOf_[index] & ROW_CELLS;
    return ROWS_OF_BAND[~rowsOf_[index] >> shift & 7U] &
           BOXES_OF_BAND[~boxesOf_[index] >> shift & 7U] &
           (freeColumns | freeColumns << 9 | freeColumns << 18) &
           blanks_[static_cast<std::size_t>(band)];
}

// For a cell that holds a given, its own digit counts as held and is left out.
std::uint32_t GridGivens::FreeDigits(std::size_t cell) const {
    return 0x1FFU & ~(rowDigits_[cell / 9] | columnDigits_[cell % 9] | boxDigits_[BoxOf(cell)]);
}
