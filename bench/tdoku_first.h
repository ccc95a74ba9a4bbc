#pragma once

// tdoku giving the answer ours gives for a board with several solutions: its first solution in
// reading order, found a cell at a time. Each open cell in turn takes the smallest digit with
// which tdoku still finds a solution, trying only the digits below the one of the last solution
// it found (that one is known to work). For the benchmarks that compile against a tdoku checkout
// (a yardstick only); include <tdoku.h> first.

#include <cstddef>
#include <cstring>

// The first solution of `board` (81 cells, '.' a blank, ended by a NUL), which has one at least,
// into the first 81 characters of `found`.
inline void TdokuFirstSolution(const char* board, char* found) {
    char puzzle[82];
    std::memcpy(puzzle, board, sizeof puzzle);
    std::size_t guesses = 0;
    SolveSudoku(puzzle, 1, 0, found, &guesses);
    for (std::size_t cell = 0; cell < 81; ++cell) {
        if (puzzle[cell] != '.') continue;
        for (char digit = '1'; digit < found[cell]; ++digit) {
            puzzle[cell] = digit;
            char lower[82]{};
            if (SolveSudoku(puzzle, 1, 0, lower, &guesses) == 1) {
                std::memcpy(found, lower, 81);
                break;
            }
        }
        puzzle[cell] = found[cell];
    }
}
