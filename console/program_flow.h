#pragma once

struct ProgramState;

// The program from start to end: opens the console, then repeats runs (source, difficulty and
// speed questions, loading, search, result, hard copy) until the run-again answer is not "y".
[[noreturn]] void RunProgram(ProgramState& state);

// One run after another on the console already opened; ends only through EndProgram.
[[noreturn]] void RepeatRuns(ProgramState& state);
