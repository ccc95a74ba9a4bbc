#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/puzzle_cells.h"

// Boards that many tests use, as 81 cells in reading order ('0' a blank).

// The only solution of the built-in Easy puzzle.
inline const std::string EASY_SOLUTION =
    "694138257872945613513276984926514378158367429347829561469751832281693745735482196";

// The first solution of the empty board in reading order, the one the search reaches: each
// row the smallest digits that still leave the rows below a solution.
inline const std::string FIRST_GRID =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642";

// Rows 3 and 5 of Easy's solution hold 5 1 and 1 5 in columns 1 and 2: with those four cells
// blank the two digits can swap and nothing else can change, so the board has two solutions,
// the one with 1 5 in row 3 first.
inline const std::string TWO_WAYS = [] {
    std::string board = EASY_SOLUTION;
    for (const std::size_t i : {18U, 19U, 36U, 37U}) board[i] = '0';
    return board;
}();
inline const std::string TWO_WAYS_FIRST = EASY_SOLUTION.substr(0, 18) + "15" +
                                          EASY_SOLUTION.substr(20, 16) + "51" +
                                          EASY_SOLUTION.substr(38);

// Row 1 holds 1 to 8 and its last cell can only be 9, which column 9 already has in row 2; no
// two givens clash, and the search finds that out at its first cell.
inline const std::string QUICK_DEAD_END = "123456780000000009" + std::string(63, '0');

// `puzzle` with '.' for each blank, as puzzle lines are often written.
inline std::string WithDots(std::string puzzle) {
    for (char& cell : puzzle) {
        if (cell == '0') cell = '.';
    }
    return puzzle;
}

// The cells of `text` in reading order: '1'..'9' a digit, anything else a blank, and a blank
// for every cell past the end of a shorter text.
inline PuzzleCells PuzzleCellsOf(std::string_view text) {
    PuzzleCells cells{};
    for (std::size_t i = 0; i < cells.size() && i < text.size(); ++i) {
        if (text[i] >= '1' && text[i] <= '9') cells[i] = static_cast<std::uint8_t>(text[i] - '0');
    }
    return cells;
}
