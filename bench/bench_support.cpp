#include "bench_support.h"

#include <cstdlib>
#include <ctime>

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
    state.slot = FIRST_SLOT;
    for (std::size_t i = 0; i < 81; ++i) {
        const std::size_t r = 1 + i / 9;
        const std::size_t c = 1 + i % 9;
        state.board[r][c] = digits[i] - '0';
        if (state.board[r][c] == 0) AppendBlank(state, static_cast<CellCode>(r * 10 + c));
    }
    state.speed = speed;
    return state;
}

std::int64_t NowNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void NullDevice::End(int status) { std::exit(status); }
