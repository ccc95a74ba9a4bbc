#pragma once

#include <cstdint>
#include <functional>

#include "core/puzzle_cells.h"

// The exact solver: the first solution of a board in reading order, or none, whether it is
// the only one, and how many solutions it has up to a limit. How it works is told in
// exact_solver.cpp; its terms, and the field's names for them:
// - a position is settled (digit_places.h) when constraint propagation has reached its fixed
//   point; a step is one node of a depth-first search over settled positions, as in DPLL;
// - a choice is what a search branches on, first taking it and then leaving it: a digit in a
//   cell, or a split of a digit's places along a row of a band or a box of a stack;
// - an order is a search's branching rule; the drawn order picks at random and restarts after
//   runs that follow the Luby sequence (randomised restarts);
// - a search turns deep once it has grown and keeps meeting dead ends: from then on each step
//   also follows the triads and checks Hall's condition, stronger propagation at a higher cost
//   (Hall's condition backing off, the gap to the next check doubling after each that prunes
//   nothing, until it first prunes in the search);
// - a question is a yes/no query: does this position have a solution (counted up to a limit)?
//   Its openers are the searches that take it alone first, each for a budget of steps; a hard
//   question, one that outlasts them, is settled harder (triads, failed-literal probing, Hall's
//   condition) and answered by the search on cells, which three other orders join, taking turns
//   (half the turns its own), once it has shown the question is hard for it;
// - a count is the number of a board's solutions up to a limit, by one search that never
//   starts again, so that it meets each solution once;
// - the fix-up finds the first of several solutions by lexicographic minimisation with yes/no
//   questions: the open cells in reading order, each fixed to the smallest digit for which the
//   question "is there still a solution?" answers yes.
//
// What a board costs: a board with one solution or none is one question (count to two); a board
// whose givens leave out two digits or more has none or several, and its first question leaves each
// choice that a search refutes before any solution for every digit still alike (digits with the
// same places, which can trade them), so that it meets one of those digits' renamings where it
// would meet each of them, up to k! for k digits; the fix-up, on the board with them in ascending
// order along the first row (a symmetry that every solution can be renamed to keep, the first in
// reading order among them), asks about each open cell once for all its smaller digits together and
// then once for each smaller digit, at most nine questions a cell. A question costs its openers'
// budgets and the lone steps of the search on cells, and then at most twice the steps of the search
// on cells or six times those of whichever other order ends it, since they take turns, half of them
// the search on cells' (and the drawn order, restarting after runs that follow the Luby sequence,
// takes within a log factor of its best run length); a step backing off from Hall's condition costs
// its settling and, until the check first prunes, at most a sixty-fourth of a check on average over
// a long search, after it a check; a hard question about a cell that lasts is split into one for
// each of its digits, each costing so. What nothing bounds is the best order's own steps on a
// question, exponential on some boards, as for every exact method: the climbs
// (bench/exact_climb.cpp) look for those boards, and the README gives what they found and how they
// compare.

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

// Solutions counted up to a limit: `count` of them, and `limited` when the count reached the
// limit and stopped there, so that there are at least that many and may be more.
struct SolutionTally {
    std::int64_t count = 0;
    bool limited = false;
};

// The number of distinct solutions of `puzzle` counted up to `limit`: exact below it, else
// `limit` and limited (a limit below 1 is reached at once), 0 for a board whose givens clash,
// with the steps it took added to `cost` when one is given.
SolutionTally CountSolutions(const PuzzleCells& puzzle, std::int64_t limit,
                             const ExactSearchTick& tick = {}, ExactSolveCost* cost = nullptr);
