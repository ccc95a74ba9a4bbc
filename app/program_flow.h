#pragma once

#include <functional>

struct ProgramState;

// Sees the state of a run once its board is filled, just before the search starts.
using BoardFilledObserver = std::function<void(const ProgramState&)>;

// The program from start to end: opens the console, then repeats runs (source, difficulty and
// speed questions, loading, search, result, hard copy) until the run-again answer is not "y".
[[noreturn]] void RunProgram(ProgramState& state);

// One run after another on the console already opened; ends only through EndProgram. Each run
// waits first until the screen has room for it. `boardFilled`, when given, is shown each board
// before its search, so that checks from outside can watch the runs.
[[noreturn]] void RepeatRuns(ProgramState& state, const BoardFilledObserver& boardFilled = {});
