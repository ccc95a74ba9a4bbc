#pragma once

#include <chrono>
#include <cstdint>

#include "core/board.h"
#include "core/puzzle_cells.h"
#include "core/search_counts.h"

// What a step of the step-by-step search did.
enum class SearchStep : std::uint8_t {
    PLACED,      // a digit stored in the working cell
    TAKEN_BACK,  // the working cell emptied, its values used up
};

// One step of a watched search as the watch shows it, and keeps it to show again: the board,
// the cell of the step and what it did, and the counts and time then.
struct SearchFrame {
    PuzzleCells cells{};  // the board in reading order: the givens and the digits placed
    CellCode working = 0;
    SearchStep step = SearchStep::PLACED;
    SearchCounts counts;
    std::chrono::nanoseconds time{};
};
