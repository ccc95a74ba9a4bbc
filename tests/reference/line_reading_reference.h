#pragma once

// A line of input read one character at a time, as the program once read it, with a test for
// each character: what its table and vector scans (app/puzzle_line.cpp) must agree with, and
// what a line is then.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/puzzle_line.h"

// What LineSketch tells of a line, and what ReadPuzzleLine makes of it.
struct ReferenceLine {
    std::int64_t read = 0;
    bool blank = true;
    char first = '\0';
    std::int64_t wordStart = 0;
    std::int64_t wordLength = 0;
    char wordEnd = ' ';
    std::string word;  // its first PUZZLE_LINE_LENGTH + 1 characters
    std::string text;
    bool onlyCellsAndSeparators = true;
    std::int32_t cells = 0;
    std::array<char, 9> firstCells{};
    PuzzleLine line;
};

// The whole of `line` (without its line end) read one character at a time.
ReferenceLine ReadLineOneByOne(std::string_view line);
