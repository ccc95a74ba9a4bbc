#pragma once

#include <cstdint>
#include <string>

#include "core/board.h"
#include "core/print_job.h"
#include "core/search_counts.h"

// Everything the program keeps for its whole life; zero and empty at start. Its texts are
// copied in with AssignText (core/text_field.h).
struct ProgramState {
    Board board{};              // the puzzle: 0 blank, 1..9 a digit, CURSOR_MARK during entry
    BlankList blanks{};         // the cells blank after loading, in reading order, ended by 0
    std::int32_t keyCode = 0;   // code of the first character of the last key in manual entry
    Difficulty difficulty = 0;  // the chosen built-in puzzle, 1..4
    SolveResult result = RESULT_NONE;  // the outcome of this run's search
    SlotIndex slot = 0;                // position in `blanks` while loading and searching
    std::int32_t useTestData = 0;      // 1 when this run takes a built-in puzzle
    std::int32_t conflict = 0;         // 1 when `candidate` clashes at `row`, `col`
    Speed speed = 0;                   // how the search is shown
    std::int32_t candidate = 0;        // the value under test
    std::int32_t row = 0;              // the row of the cell under test
    std::int32_t col = 0;              // the column of the cell under test
    PrintJob printJob = nullptr;       // the hard copy's job, or none
    std::string keyText;               // the last key read, or a printed line being built
    std::string printerName;           // the default printer's name for the hard copy
    std::int32_t controls = 0;         // 1 with --controls: keys steer the search, counts show
    SearchRecord search;               // how this run's search went
};

// Clears the board, the whole blank list, `result`, `slot` and `conflict` for a new run.
void ResetRunState(ProgramState& state);
