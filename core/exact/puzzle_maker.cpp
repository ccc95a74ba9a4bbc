#include "core/exact/puzzle_maker.h"

#include <array>
#include <cstddef>
#include <utility>

#include "core/exact/complete_grid.h"
#include "core/exact/grid_givens.h"
#include "core/exact/other_solution.h"
#include "core/exact/seeded_draws.h"
#include "core/exact/unavoidable_sets.h"

// One pass over the cells suffices for minimality, because having one solution is monotone in
// the givens: a puzzle whose givens hold another's has no more solutions than it. A given kept
// at its turn was kept because the puzzle without it, whose givens then held every given of the
// final puzzle but that one, had a second solution; the final puzzle without it has its givens
// among those, so it has that second solution too. Each turn asks one question of a puzzle
// with one solution, the grid: taking a given away leaves a second solution exactly when some
// solution puts another digit into its cell, since one that keeps the digit was a solution
// before. A pair asks it of the first cell with both taken away, then of the second with the
// first put back. The two-digit unavoidable sets answer the questions whose answer is yes and
// is a set left bare without a search (about 9 of the 24 such questions a puzzle asks).
//
// Symmetric puzzles are minimal by pairs only. Drawing again until a symmetric puzzle is also
// minimal for single givens would cost about 55 puzzles for each one kept: of 20,000 symmetric
// puzzles made so (seeds 0 to 19,999), 1.8% were, and on average 5.7 of their 27.6 givens could
// each go alone.

namespace {

// Whether the puzzle of `givens`, from which `cell` and `mirror` (the same cell, or its mirror
// under the half turn) have just been taken, still has the grid as its only solution.
bool StillUnique(GridGivens& givens, const UnavoidableSets& sets, std::size_t cell,
                 std::size_t mirror) {
    if (sets.AnyMissedBy(givens.Cells(), cell) || sets.AnyMissedBy(givens.Cells(), mirror)) {
        return false;
    }
    if (HasOtherSolution(givens, cell)) return false;
    if (mirror == cell) return true;
    // Every solution left keeps the grid's digit in `cell`: with it put back, ask of `mirror`.
    givens.Put(cell);
    const bool other = HasOtherSolution(givens, mirror);
    givens.Take(cell);
    return !other;
}

}  // namespace

MinimalPuzzle MakeMinimalPuzzle(std::uint64_t seed, bool symmetric) {
    SeededDraws draws(seed);
    const PuzzleCells grid = DrawCompleteGrid(draws);
    const UnavoidableSets sets(grid);
    GridGivens givens(grid);
    // The cells in a drawn order (Fisher-Yates); symmetric, the 41 cells up to the centre, each
    // standing for its pair.
    const std::size_t turns = symmetric ? 41 : 81;
    std::array<std::size_t, 81> order{};
    for (std::size_t k = 0; k < turns; ++k) order[k] = k;
    for (std::size_t k = turns - 1; k > 0; --k) {
        std::swap(order[k], order[draws.Below(static_cast<std::uint32_t>(k + 1))]);
    }
    for (std::size_t k = 0; k < turns; ++k) {
        const std::size_t cell = order[k];
        const std::size_t mirror = symmetric ? 80 - cell : cell;
        givens.Take(cell);
        if (mirror != cell) givens.Take(mirror);
        if (StillUnique(givens, sets, cell, mirror)) continue;
        givens.Put(cell);
        if (mirror != cell) givens.Put(mirror);
    }
    return {givens.Puzzle(), grid};
}
