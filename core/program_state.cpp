/*
 * Resets what one run leaves behind; settings such as `speed` and `difficulty` carry over.
 */
#include "core/program_state.h"

void ResetRunState(ProgramState& state) {
    state.result = RESULT_NONE;
    state.slot = 0;
    state.conflict = 0;
    for (std::size_t r = 1; r <= 9; ++r) {
        for (std::size_t c = 1; c <= 9; ++c) state.board[r][c] = 0;
    }
    state.blanks.fill(0);
    state.search = {};
}
