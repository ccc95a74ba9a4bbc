#pragma once

// The climb's boards as lines of text, out and in. A line is the 81 cells ('.' a blank), a
// space and the kind "climbed", as the benchmarks' data readers take a board, then the cost and
// where the board came from:
//   ....12.. climbed 812.3us steps=1234 queries=56 givens=23 solutions=several seed=7 start=12

#include <string>
#include <vector>

#include "climb_cost.h"
#include "core/puzzle_cells.h"

// A board that a climb reached, with what it cost and where it came from ("seed=7 start=12",
// or the place in a file it was read from).
struct ClimbedBoard {
    PuzzleCells board{};
    BoardCost cost;
    double score = 0;  // the objective's figure for `cost`
    std::string origin;
};

std::string FormatClimbedLine(const ClimbedBoard& climbed);

// The 81 cells of `board` in reading order, '.' for a blank.
std::string BoardText(const PuzzleCells& board);

// A board read from a file, to start a climb from.
struct StartBoard {
    PuzzleCells board{};
    std::string origin;
    std::string place;  // "PATH:LINE"
};

// Reads every board of the file `path`: a line of at least 81 characters not starting with
// '#', whose first 81 are its cells ('1'..'9' a digit, anything else a blank). Its origin is
// the line's text from "seed=" on, which a climb's own line carries, else "from=" its place.
// False, with `error` set, when the file cannot be read.
bool ReadStartBoards(const std::string& path, std::vector<StartBoard>& boards, std::string& error);
