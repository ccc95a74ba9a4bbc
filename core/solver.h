#pragma once

#include <cstdint>

struct ProgramState;

// What one search did, for the benchmarks and the tests; the program itself reads none of it.
struct SearchCounts {
    std::int64_t placements = 0;  // digits stored in a listed cell
    std::int64_t backtracks = 0;  // cells whose values were used up
    std::int64_t checks = 0;      // values tried, one placement check each
};

// Fills the listed blank cells by depth-first search, trying 1 to 9 in ascending order, and
// sets `result` to RESULT_SOLVED or RESULT_UNSOLVABLE; draws according to `speed`, polls the
// keyboard on every backtracking step that does not end the search and ends the program on "x".
void SolveBoard(ProgramState& state);

// The same search, also counting what it does into `counts`.
void SolveBoard(ProgramState& state, SearchCounts& counts);
