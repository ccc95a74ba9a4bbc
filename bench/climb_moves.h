#pragma once

// The boards of the adversarial climb: random starts and the small changes it tries. No board
// made here has two givens that clash: the exact solver answers such a board at once, so it
// would teach the climb nothing.

#include <cstdint>
#include <random>

#include "core/puzzle_cells.h"

using ClimbRandom = std::mt19937_64;

// How a random start lays out its givens.
enum class StartShape : std::uint8_t {
    SCATTERED,  // anywhere on the board
    TOP_ROWS,   // two thirds of them in the top three rows, the rest anywhere
    FROM_GRID,  // a random part of a full grid, so that it has a solution
};

// Whether `digit` may stand in the cell at reading index `index` beside the other givens of
// `board`: no given of that digit in its row, column or box, the cell's own not counted.
bool DigitFits(const PuzzleCells& board, std::int32_t index, std::int32_t digit);

// The digits 1..9 that fit the cell at `index` (see DigitFits), as bits 1..9.
std::uint32_t FittingDigits(const PuzzleCells& board, std::int32_t index);

std::int32_t GivenCount(const PuzzleCells& board);

// A board of about `givens` givens laid out as `shape` says; fewer when a scattered cell has no
// digit left that fits.
PuzzleCells RandomStart(ClimbRandom& random, StartShape shape, std::int32_t givens);

// Changes `board` by one random move that keeps it free of clashes: a given added, removed,
// changed to another digit or moved to a blank cell. False, with the board as it was, when
// none of a good many tries found such a move.
bool MutateBoard(PuzzleCells& board, ClimbRandom& random);

// Starts made from a hard board, as the hardest boards of the long climbs began. On a board
// with no solution one given, drawn, goes with its digit to a blank cell of row 1 where it
// fits, so that the first rows hold more of its refutation (the board unchanged when no given
// can move so). Any other board has its digits renamed so that its first solution's first row
// reads 9 to 1, as far from the first solution in reading order as a renaming goes, and then
// `taken` of its givens, drawn, taken away (1 given at least kept).
PuzzleCells GivenMovedToRowOne(const PuzzleCells& board, ClimbRandom& random);
PuzzleCells RenamedNineToOne(const PuzzleCells& board, const PuzzleCells& solution,
                             std::int32_t taken, ClimbRandom& random);

// A start seeded from `hard`: solved, then GivenMovedToRowOne when it has no solution, else
// RenamedNineToOne with one to three givens taken away.
PuzzleCells SeededStart(const PuzzleCells& hard, ClimbRandom& random);
