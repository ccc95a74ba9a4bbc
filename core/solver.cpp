#include "core/solver.h"

#include <cstddef>

#include "console/board_display.h"
#include "console/console.h"
#include "core/mask_search.h"
#include "core/placement_check.h"
#include "core/program_state.h"
#include "core/search_layout.h"
#include "core/slow_pause.h"
#include "core/solver_audit.h"

namespace {

std::int32_t& CurrentCell(ProgramState& state) {
    return state.board[static_cast<std::size_t>(state.row)][static_cast<std::size_t>(state.col)];
}

// The search step by step over the board itself, asking CheckPlacement about every value:
// the form for a list that breaks the loaders' promise, whatever it holds.
void ScanSearch(ProgramState& state, SearchCounts& counts) {
    state.slot = FIRST_SLOT;
    for (;;) {
        const CellCode code = state.blanks[static_cast<std::size_t>(state.slot)];
        state.row = code / 10;
        state.col = code - state.row * 10;
        if (code == 0) {
            state.result = RESULT_SOLVED;
            return;
        }
        // A cell reached by backtracking resumes above the digit it holds.
        state.candidate = CurrentCell(state);
        bool placed = false;
        while (++state.candidate <= 9) {
            ++counts.checks;
            CheckPlacement(state);
            if (state.conflict == 1) continue;
            CurrentCell(state) = state.candidate;
            ++counts.placements;
            if (state.speed > SPEED_EXTRA_FAST) {
                DrawBoard(state);
                SlowPause(state);
            }
            AdvanceSlot(state);
            if (state.speed > SPEED_EXTRA_FAST) DrawBoard(state);
            placed = true;
            break;
        }
        if (placed) continue;

        CurrentCell(state) = 0;
        ++counts.backtracks;
        RetreatSlot(state);
        if (state.slot < FIRST_SLOT) {
            state.result = RESULT_UNSOLVABLE;
            return;
        }
        if (PollKey() == "x") EndProgram();
    }
}

}  // namespace

void SolveBoard(ProgramState& state) {
    SearchCounts counts;
    SolveBoard(state, counts);
}

void SolveBoard(ProgramState& state, SearchCounts& counts) {
    SearchLayout layout;
    if (!LayOutSearch(state, layout)) {
        ScanSearch(state, counts);
    } else if (state.speed > SPEED_EXTRA_FAST) {
        mask_search::Search<true, false>(state, layout, counts, nullptr);
    } else {
        mask_search::Search<false, false>(state, layout, counts, nullptr);
    }
}

void SolveBoardAudited(ProgramState& state, SearchCounts& counts, PlacementAudit& audit) {
    SearchLayout layout;
    if (!LayOutSearch(state, layout)) {
        ScanSearch(state, counts);
    } else if (state.speed > SPEED_EXTRA_FAST) {
        mask_search::Search<true, true>(state, layout, counts, &audit);
    } else {
        mask_search::Search<false, true>(state, layout, counts, &audit);
    }
}
