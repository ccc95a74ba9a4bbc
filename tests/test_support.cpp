#include "test_support.h"

#include <cstddef>

#include "console/console.h"

void LoadBoard(ProgramState& state, std::string_view digits) {
    ResetRunState(state);
    state.slot = FIRST_SLOT;
    for (std::size_t i = 0; i < 81; ++i) {
        const std::size_t r = 1 + i / 9;
        const std::size_t c = 1 + i % 9;
        state.board[r][c] = digits[i] - '0';
        if (state.board[r][c] == 0) AppendBlank(state, static_cast<CellCode>(r * 10 + c));
    }
}

std::string BoardDigits(const ProgramState& state) {
    std::string digits;
    for (std::size_t r = 1; r <= 9; ++r) {
        for (std::size_t c = 1; c <= 9; ++c) digits += static_cast<char>('0' + state.board[r][c]);
    }
    return digits;
}

std::string ListedCodes(const ProgramState& state) {
    ProgramState walk = state;
    std::string codes;
    for (walk.slot = FIRST_SLOT; walk.slot <= 101; AdvanceSlot(walk)) {
        const CellCode code = walk.blanks[static_cast<std::size_t>(walk.slot)];
        if (code == 0) break;
        if (!codes.empty()) codes += ' ';
        codes += std::to_string(code);
    }
    return codes;
}

int RunFlow(ScriptedDevice& device, ProgramState& state, const BoardFilledObserver& observer) {
    UseConsoleDevice(device);
    try {
        RepeatRuns(state, observer);
    } catch (const ConsoleEnded& ended) {
        return ended.status;
    }
    return -1;  // RepeatRuns never returns; a device always ends the program
}
