#pragma once

#include <cstdint>
#include <string>

#include "core/puzzle_cells.h"

// One puzzle of an input as it is answered: from a puzzle line or a grid of nine rows.
struct PuzzleRecord {
    enum class Kind : std::uint8_t {
        Puzzle,   // 81 cells
        Invalid,  // a line or a grid that is no puzzle, or whose givens clash
    };
    Kind kind = Kind::Puzzle;
    std::int64_t line = 0;   // the number of its line, or of its grid's first row
    PuzzleCells cells{};     // 0 a blank, 1..9 a given; a puzzle's, or givens that clash
    bool cellsRead = false;  // whether `cells` hold the puzzle's 81 cells
    std::string text;        // what a puzzle line holds after its cells, kept and given back
    std::string fault;       // for an invalid one: what is wrong, e.g. "80 characters, not 81"
};

// The 81 digits of `cells`, '1'..'9'; blanks as `blank`.
std::string CellsText(const PuzzleCells& cells, char blank);

// Makes a puzzle whose givens clash invalid, its fault naming the first clash: "givens clash:
// 5 twice in row 1".
void MarkClashingGivens(PuzzleRecord& record);
