#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/exact/cell_set.h"
#include "core/puzzle_cells.h"

// The unavoidable sets of a complete grid that two digits make: cells holding digits a and b
// whose two digits can be swapped, leaving a complete grid again. A puzzle of the grid that
// keeps no given in such a set has a second solution, the grid with the set swapped, so the
// puzzle maker knows without a search that a given must stay when taking it away would leave a
// set bare. For each pair of digits the sets are the parts of the graph on their 18 cells that
// links the a and the b of each row, column and box: swapping a part keeps every unit whole,
// and no smaller set of cells of those two digits does.
class UnavoidableSets {
public:
    // The sets of `grid`, a complete grid.
    explicit UnavoidableSets(const PuzzleCells& grid);

    // Whether a set that holds `cell` (0 to 80) shares no cell with `givens`.
    bool AnyMissedBy(const CellSet& givens, std::size_t cell) const {
        const auto& mine = setsOf_[cell];
        for (std::size_t k = 0; k < counts_[cell]; ++k) {
            if (!sets_[mine[k]].Meets(givens)) return true;
        }
        return false;
    }

    // How many sets the grid has: at most four for each of the 36 pairs of digits.
    std::size_t Count() const { return count_; }
    // Set `index`, from 0 to Count() - 1.
    const CellSet& Set(std::size_t index) const { return sets_[index]; }

private:
    static constexpr std::size_t MOST_SETS = 36 * 4;

    std::array<CellSet, MOST_SETS> sets_{};
    std::size_t count_ = 0;
    // For each cell: the sets that hold it, one for each of the eight pairs with its digit.
    std::array<std::array<std::uint8_t, 8>, 81> setsOf_{};
    std::array<std::uint8_t, 81> counts_{};
};
