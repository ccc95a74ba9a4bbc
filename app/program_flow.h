#pragma once

#include <optional>

#include "core/grade/grader.h"
#include "core/puzzle_cells.h"

struct ProgramState;

// What the command line chose for the interactive program.
struct WatchOptions {
    std::optional<PuzzleCells> puzzle;  // --puzzle: every run watches this board
    bool freshPuzzle = false;           // --puzzle new: every run watches a freshly made board
    std::optional<Grade> freshGrade;    // --puzzle new:GRADE: of this grade
    bool controls = false;              // --controls: keys steer the search, counts show
};

// The program from start to end: opens the console, then repeats runs (source, difficulty and
// speed questions, loading, search, result, hard copy) until the run-again answer is not "y".
// With a puzzle in `options`, or a fresh one made for each run, every run starts with that board
// drawn and asks the speed.
[[noreturn]] void RunProgram(ProgramState& state, const WatchOptions& options = {});

// One run after another on the console already opened; ends only through EndProgram. Each run
// waits first until the screen has room for it.
[[noreturn]] void RepeatRuns(ProgramState& state, const WatchOptions& options = {});
