#pragma once

#include <cstdint>

#include "core/puzzle_cells.h"

// A puzzle the maker made, and its one solution.
struct MinimalPuzzle {
    PuzzleCells puzzle;
    PuzzleCells solution;
};

// A puzzle with exactly one solution, drawn from `seed` alone: the same cells for the same seed
// on every platform. A complete grid is drawn, then its givens are taken away in a drawn order,
// each removal kept when the puzzle still has exactly one solution. Plain, the puzzle is
// minimal: taking away any one of its givens leaves more than one solution. With `symmetric`
// the givens are taken away in pairs, cell i with cell 80 - i (the centre alone), so that they
// stay symmetric under a half turn, and the puzzle is minimal by pairs: taking away any such
// pair, or the centre, leaves more than one solution, while one given of a pair alone may go.
MinimalPuzzle MakeMinimalPuzzle(std::uint64_t seed, bool symmetric);
