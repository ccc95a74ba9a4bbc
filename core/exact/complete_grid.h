#pragma once

#include "core/exact/seeded_draws.h"
#include "core/puzzle_cells.h"

// A complete grid, every row, column and box holding each digit once, drawn from `draws`: the
// same grid for the same draws on every platform.
PuzzleCells DrawCompleteGrid(SeededDraws& draws);
