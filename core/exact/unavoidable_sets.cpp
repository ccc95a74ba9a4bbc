#include "core/exact/unavoidable_sets.h"

#include <bit>

// The a and the b of a row are always linked, so each part is a union of whole rows, with the a
// and the b of each: the parts are the connected parts of a graph on the nine rows that joins
// the row of each a with the row of the b in its column and the row of the b in its box, found
// by a walk over bitmasks of rows.

UnavoidableSets::UnavoidableSets(const PuzzleCells& grid) {
    // For each 0-based digit: its column in each row, its row in each column and in each box.
    std::array<std::array<std::uint8_t, 9>, 9> columnInRow{};
    std::array<std::array<std::uint8_t, 9>, 9> rowInColumn{};
    std::array<std::array<std::uint8_t, 9>, 9> rowInBox{};
    for (std::size_t cell = 0; cell < 81; ++cell) {
        const auto digit = static_cast<std::size_t>(grid[cell] - 1);
        const std::size_t row = cell / 9;
        columnInRow[digit][row] = static_cast<std::uint8_t>(cell % 9);
        rowInColumn[digit][cell % 9] = static_cast<std::uint8_t>(row);
        rowInBox[digit][row / 3 * 3 + cell % 9 / 3] = static_cast<std::uint8_t>(row);
    }
    for (std::size_t a = 0; a < 9; ++a) {
        for (std::size_t b = a + 1; b < 9; ++b) {
            // For each row, the rows it is joined to, both ways.
            std::array<std::uint32_t, 9> joined{};
            for (std::size_t row = 0; row < 9; ++row) {
                const std::size_t column = columnInRow[a][row];
                for (const std::size_t other :
                     {std::size_t{rowInColumn[b][column]},
                      std::size_t{rowInBox[b][row / 3 * 3 + column / 3]}}) {
                    joined[row] |= 1U << other;
                    joined[other] |= 1U << row;
                }
            }
            for (std::uint32_t left = 0x1FF; left != 0;) {
                // The part of the first row left: rows are added as the walk reaches them.
                std::uint32_t part = left & (~left + 1);
                for (std::uint32_t frontier = part; frontier != 0;) {
                    const std::uint32_t reached =
                        joined[static_cast<std::size_t>(std::countr_zero(frontier))] & ~part;
                    frontier = (frontier & (frontier - 1)) | reached;
                    part |= reached;
                }
                left &= ~part;
                const auto set = static_cast<std::uint8_t>(count_++);
                for (std::uint32_t rows = part; rows != 0; rows &= rows - 1) {
                    const auto row = static_cast<std::size_t>(std::countr_zero(rows));
                    for (const std::size_t digit : {a, b}) {
                        const std::size_t cell = 9 * row + columnInRow[digit][row];
                        sets_[set].Add(cell);
                        setsOf_[cell][counts_[cell]++] = set;
                    }
                }
            }
        }
    }
}
