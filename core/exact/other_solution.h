#pragma once

#include <cstddef>

#include "core/exact/grid_givens.h"

// Whether the puzzle of `givens` has a solution that puts a digit other than the grid's into
// `cell`, a blank. When the puzzle with `cell` given had the grid as its only solution, that is
// whether taking the given away left a second one: any solution that keeps the grid's digit
// there was a solution before.
bool HasOtherSolution(const GridGivens& givens, std::size_t cell);

// Whether a single over the givens alone, naked or hidden, puts the grid's digit into `cell`, a
// blank: then no solution has another digit there, and no search need ask.
bool ForcedBySingles(const GridGivens& givens, std::size_t cell);
