#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/exact/cell_set.h"
#include "core/exact/digit_places.h"
#include "core/puzzle_cells.h"

// The givens left of a complete grid while the puzzle maker takes them away: the puzzle they make,
// the cells that hold one, and for each digit the rows, columns and boxes where a given holds it,
// kept up to date at each change, so that the places a digit can still take over the givens, as
// the exact solver's band words (digit_places.h), follow in a few operations. Digits are 0-based
// where digit_places.h has them so (digit 0 is the digit 1), 1 to 9 in the cells.
class GridGivens {
public:
    // Every cell of `grid`, a complete grid, a given.
    explicit GridGivens(const PuzzleCells& grid);

    // The complete grid the givens come from, the only solution the maker keeps them to.
    const PuzzleCells& Grid() const { return grid_; }
    // The puzzle of the givens: the grid's digit in each cell that holds one, else 0.
    const PuzzleCells& Puzzle() const { return puzzle_; }
    // The cells that hold a given.
    const CellSet& Cells() const { return cells_; }

    // Takes the given out of `cell`, which holds one.
    void Take(std::size_t cell);
    // Puts the grid's digit back into `cell`, a blank, as a given.
    void Put(std::size_t cell);

    // The blank cells of band `band` (rows 3 x band on, bit 9 x row in band + column) where no
    // given of the cell's row, column or box holds `digit` (0-based).
    BandCells FreePlaces(std::int32_t digit, std::int32_t band) const;
    // The cells of band `band` whose given is `digit` (0-based).
    BandCells GivenPlaces(std::int32_t digit, std::int32_t band) const {
        return given_[static_cast<std::size_t>(band)][static_cast<std::size_t>(digit)];
    }
    // The blank cells of band `band`.
    BandCells Blanks(std::int32_t band) const { return blanks_[static_cast<std::size_t>(band)]; }
    // The digits (bit digit - 1) that no given of the row, column or box of `cell` holds.
    std::uint32_t FreeDigits(std::size_t cell) const;

private:
    // Marks `digit` (1 to 9) of `cell` as a given or not, in every record but the puzzle's.
    void Flip(std::size_t cell, int digit);

    PuzzleCells grid_;
    PuzzleCells puzzle_;
    CellSet cells_;
    // For each 0-based digit: the rows, the columns and the boxes (bit unit) whose given holds it.
    std::array<std::uint32_t, 9> rowsOf_{};
    std::array<std::uint32_t, 9> columnsOf_{};
    std::array<std::uint32_t, 9> boxesOf_{};
    // For each row, column and box: the digits (bit digit - 1) its givens hold.
    std::array<std::uint32_t, 9> rowDigits_{};
    std::array<std::uint32_t, 9> columnDigits_{};
    std::array<std::uint32_t, 9> boxDigits_{};
    // [band][0-based digit]: the cells whose given is the digit.
    std::array<std::array<BandCells, 9>, 3> given_{};
    std::array<BandCells, 3> blanks_{};
};
