#pragma once

#include <cstdint>
#include <functional>

#include "core/puzzle_cells.h"

// Called every EXACT_SEARCH_TICK_NODES steps of an exact search, so that its caller can end
// a long one: a tick that returns lets the search go on.
using ExactSearchTick = std::function<void()>;

// Steps of the exact search between two ticks: about a millisecond of work at most.
inline constexpr std::int64_t EXACT_SEARCH_TICK_NODES = 256;

// Fills `solution` with the solution of `puzzle` whose 81 digits, read in reading order, come
// first in ascending order: the board that the step-by-step search reaches first. False, with
// `solution` untouched, when the puzzle has none. Exact on every board whose givens do not
// clash (a digit at most once in each row, column and box); a board whose givens clash is
// reported as having none.
bool FindFirstSolution(const PuzzleCells& puzzle, PuzzleCells& solution,
                       const ExactSearchTick& tick = {});

// How many solutions a puzzle has, as far as the first one tells: none, exactly one, or more.
enum class SolutionCount : std::uint8_t { NONE, ONE, SEVERAL };
// What one solve cost: the positions searched, and the questions the fix-up asked on the way
// to the first of several solutions; for the tools that look for the boards that cost most.
struct ExactSolveCost {
    std::int64_t steps = 0;
    std::int64_t queries = 0;
};

// Fills `solution` as FindFirstSolution does and tells whether it is the only one; adds what
// it cost to `cost` when one is given.
SolutionCount SolveFirst(const PuzzleCells& puzzle, PuzzleCells& solution,
                         const ExactSearchTick& tick = {}, ExactSolveCost* cost = nullptr);
