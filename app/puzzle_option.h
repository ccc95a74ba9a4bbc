#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/grade/grader.h"
#include "core/puzzle_cells.h"

// What --puzzle gave: the board to watch, a fresh puzzle for each run, or the one line that says
// why there is none.
struct PuzzleOption {
    bool read = false;
    PuzzleCells cells{};         // when read: 0 a blank, 1..9 a given
    bool fresh = false;          // when read: "new", a fresh puzzle each run instead of `cells`
    std::optional<Grade> grade;  // when fresh: only puzzles of this grade ("new:GRADE")
    std::string fault;           // when not: the message, without a line end
};

// Reads --puzzle's PUZZLE: a FILE, whose first puzzle is taken; else "new" or "new:GRADE", a
// freshly made puzzle for each run (of that grade); else FILE:N, the N-th
// puzzle line of FILE (blank lines and comments are not counted, invalid lines are, as
// --solve answers them); else a puzzle line itself. The whole text is tried as a file first,
// so a FILE whose name holds ':' is read as it stands; FILE:N with a FILE that is there and an
// N that is no number is told as such. A puzzle line follows --solve's rules
// and its faults are told as --solve tells them, with FILE:LINE where there is a file.
PuzzleOption ReadPuzzleOption(std::string_view text);
