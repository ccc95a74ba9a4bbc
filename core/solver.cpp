#include "core/solver.h"

#include <chrono>
#include <cstddef>

#include "console/board_display.h"
#include "console/console.h"
#include "core/blank_list.h"
#include "core/exact_solver.h"
#include "core/placement_check.h"
#include "core/program_state.h"
#include "core/puzzle_cells.h"
#include "core/search_controls.h"
#include "core/slow_pause.h"

namespace {

// What extra fast leaves in `conflict` on an unsolvable board, as the step-by-step search leaves
// it there: always 1. The first listed cell tried every value above the one it held and each
// clashed; if it held 9 and tried none, the last check was made by the cell whose values ran out
// before it, and that chain of cells starts at one reached going forward, which tried every
// value up to 9 with a clash.
constexpr std::int32_t EXHAUSTED_CONFLICT = 1;

std::int32_t& CellAt(ProgramState& state, std::int32_t row, std::int32_t col) {
    return state.board[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

CellCode ListedCode(const ProgramState& state, std::int32_t entry) {
    return state.blanks[static_cast<std::size_t>(SlotOfEntry(entry))];
}

// The board as the exact solver takes it, and how many cells are listed, when the list holds
// exactly the board's blank cells in reading order and no two givens clash, as both loaders
// leave it. False otherwise: then only the step-by-step search gives the answer.
bool ExactPuzzleOf(ProgramState& state, PuzzleCells& puzzle, std::int32_t& listed) {
    listed = 0;
    for (std::int32_t index = 0; index < 81; ++index) {
        const std::int32_t row = 1 + index / 9;
        const std::int32_t col = 1 + index % 9;
        const std::int32_t value = CellAt(state, row, col);
        if (value < 0 || value > 9) return false;
        puzzle[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
        if (value == 0 && ListedCode(state, listed++) != row * 10 + col) return false;
    }
    return ListedCode(state, listed) == 0 && !FindGivenClash(puzzle);
}

// Ends the program when "x" has been typed: the exact solver's tick, the step-by-step
// search's backtracking poll.
void EndOnX() {
    if (PollKey() == "x") EndProgram();
}

// Extra fast: the exact solver's answer, with `slot`, `row`, `col`, `candidate` and
// `conflict` left as the step-by-step search leaves them at the same end.
void SolveExactly(ProgramState& state, const PuzzleCells& puzzle, std::int32_t listed) {
    PuzzleCells solution{};
    if (!FindFirstSolution(puzzle, solution, EndOnX)) {
        const CellCode first = ListedCode(state, 0);
        state.slot = FIRST_SLOT - 2;
        state.row = first / 10;
        state.col = first % 10;
        state.candidate = 10;
        state.conflict = EXHAUSTED_CONFLICT;
        state.result = RESULT_UNSOLVABLE;
        return;
    }
    for (std::int32_t entry = 0; entry < listed; ++entry) {
        const CellCode code = ListedCode(state, entry);
        const std::int32_t index = (code / 10 - 1) * 9 + code % 10 - 1;
        CellAt(state, code / 10, code % 10) = solution[static_cast<std::size_t>(index)];
        state.candidate = solution[static_cast<std::size_t>(index)];
        state.conflict = 0;
    }
    state.slot = SlotOfEntry(listed);
    state.row = 0;
    state.col = 0;
    state.result = RESULT_SOLVED;
}

}  // namespace

void SolveBoard(ProgramState& state) {
    state.search = {};
    PuzzleCells puzzle{};
    std::int32_t listed = 0;
    if (state.speed == SPEED_EXTRA_FAST && ExactPuzzleOf(state, puzzle, listed)) {
        const auto start = std::chrono::steady_clock::now();
        SolveExactly(state, puzzle, listed);
        state.search.time = std::chrono::steady_clock::now() - start;
        state.search.exact = true;
        return;
    }
    SearchStepByStep(state, state.search.counts);
}

void SearchStepByStep(ProgramState& state, SearchCounts& counts) {
    SearchControls controls(state, counts);
    state.slot = FIRST_SLOT;
    for (;;) {
        const CellCode code = state.blanks[static_cast<std::size_t>(state.slot)];
        state.row = code / 10;
        state.col = code - state.row * 10;
        if (code == 0) {
            state.result = RESULT_SOLVED;
            controls.Finish();
            return;
        }
        std::int32_t& cell = CellAt(state, state.row, state.col);
        // A cell reached by backtracking resumes above the digit it holds.
        state.candidate = cell;
        bool placed = false;
        while (++state.candidate <= 9) {
            ++counts.checks;
            CheckPlacement(state);
            if (state.conflict == 1) continue;
            cell = state.candidate;
            ++counts.placements;
            if (state.speed > SPEED_EXTRA_FAST) {
                controls.ShowStatus();
                DrawBoard(state);
                if (controls.Active()) {
                    controls.HoldPlacement();
                } else {
                    SlowPause(state);
                }
            }
            AdvanceSlot(state);
            if (state.speed > SPEED_EXTRA_FAST) DrawBoard(state);
            controls.ReadKey(true);
            placed = true;
            break;
        }
        if (placed) continue;

        cell = 0;
        ++counts.backtracks;
        RetreatSlot(state);
        if (state.slot < FIRST_SLOT) {
            state.result = RESULT_UNSOLVABLE;
            controls.Finish();
            return;
        }
        if (controls.Active()) {
            controls.ReadKey(false);
        } else {
            EndOnX();
        }
    }
}
