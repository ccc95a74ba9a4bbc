#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/puzzle_cells.h"

// Checks of boards that the tests of the puzzle maker share, written apart from the program's
// own code so that they judge it.

// `board` as a puzzle line, '.' for each blank, for failure messages.
inline std::string PuzzleLineText(const PuzzleCells& board) {
    std::string text;
    for (const std::uint8_t cell : board) {
        text += cell == 0 ? '.' : static_cast<char>('0' + cell);
    }
    return text;
}

// What keeps `grid` from being a complete grid ("row 3 holds no 5"); empty when each row,
// column and box holds each digit from 1 to 9 once.
inline std::string CompleteGridFault(const PuzzleCells& grid) {
    for (std::size_t unit = 0; unit < 27; ++unit) {
        std::array<int, 10> seen{};
        for (std::size_t k = 0; k < 9; ++k) {
            std::size_t cell = 0;
            if (unit < 9) {
                cell = 9 * unit + k;
            } else if (unit < 18) {
                cell = 9 * k + unit - 9;
            } else {
                const std::size_t box = unit - 18;
                cell = 27 * (box / 3) + 3 * (box % 3) + 9 * (k / 3) + k % 3;
            }
            if (grid[cell] < 1 || grid[cell] > 9)
                return "cell " + std::to_string(cell) + " is blank";
            ++seen[grid[cell]];
        }
        for (int digit = 1; digit <= 9; ++digit) {
            if (seen[static_cast<std::size_t>(digit)] != 1) {
                const char* kinds[] = {"row", "column", "box"};
                return std::string(kinds[unit / 9]) + " " + std::to_string(unit % 9 + 1) +
                       " holds " + std::to_string(seen[static_cast<std::size_t>(digit)]) + " of " +
                       std::to_string(digit);
            }
        }
    }
    return "";
}
