#pragma once

// The boards of the held-out sets (bench/heldout_sets.cpp), each drawn from a stream of its
// own, so that board i of a seed is the same whatever the size of the set.

#include <cstdint>

#include "core/exact/seeded_draws.h"
#include "core/puzzle_cells.h"

// One solution and 24 to 30 givens: a drawn complete grid whose cells, in a drawn order, are
// taken away while one solution is left, until the drawn number of givens is reached; false
// when it got stuck above that number (draw again).
bool DrawUnique(SeededDraws& draws, PuzzleCells& board);

// No solution and 17 to 25 givens: for an even `index` scattered givens that do not clash, for
// an odd one a part of a complete grid with one given changed to a digit that does not clash;
// false when the board drawn has a solution or the change clashed (draw again).
bool DrawUnsolvable(SeededDraws& draws, std::int64_t index, PuzzleCells& board);

// Two solutions or more and 12 to 22 givens: a part of a complete grid; false when it has one
// (draw again).
bool DrawSeveral(SeededDraws& draws, PuzzleCells& board);
