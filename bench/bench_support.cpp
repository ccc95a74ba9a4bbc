/*
 * Holds the benchmarks' boards as strings of 81 digits and turns such a string into a run state
 * that a search can start on.
 */
#include "bench_support.h"

#include <cstdlib>

#include "input/puzzle_text.h"
#include "input/test_puzzles.h"

const std::array<BenchPuzzle, 6> BenchPuzzles = {{
    {"Easy", TestPuzzles[1]},
    {"Difficult", TestPuzzles[2]},
    {"Hard", TestPuzzles[3]},
    {"Xtreme", TestPuzzles[4]},
    {"Empty", "000000000000000000000000000000000000000000000000000000000000000000000000000000000"},
    {"Royle17",
     "000000012300000060000040000900000500000001070020000000000350400001400800060000000"},
}};

ProgramState LoadedState(std::string_view digits, Speed speed) {
    ProgramState state;
    ResetRunState(state);
    LoadPuzzleText(state, digits);
    state.speed = speed;
    return state;
}

// Ends the whole process, since a [[noreturn]] function must not come back to its caller.
void NullDevice::End(int status) { std::exit(status); }
