#include "core/solver.h"

#include <chrono>
#include <cstddef>

#include "console/board_display.h"
#include "console/console.h"
#include "core/blank_list.h"
#include "core/board.h"
#include "core/clash_rule.h"
#include "core/exact/exact_solver.h"
#include "core/placement_check.h"
#include "core/program_state.h"
#include "core/puzzle_cells.h"
#include "core/search_watcher.h"
#include "core/slow_pause.h"

namespace {

// What extra fast leaves in `conflict` on an unsolvable board, as the step-by-step search leaves
// it there: always 1. The first listed cell tried every value above the one it held and each
// clashed; if it held 9 and tried none, the last check was made by the cell whose values ran out
// before it, and that chain of cells starts at one reached going forward, which tried every
// value up to 9 with a clash.
constexpr std::int32_t EXHAUSTED_CONFLICT = 1;

CellCode ListedCode(const ProgramState& state, std::int32_t entry) {
    return state.blanks[static_cast<std::size_t>(SlotOfEntry(entry))];
}

// The board as the exact solver takes it, and how many cells are listed, when the list holds
// exactly the board's blank cells in reading order and no two givens clash, as both loaders
// leave it. False otherwise: then only the step-by-step search gives the answer.
bool ExactPuzzleOf(const ProgramState& state, PuzzleCells& puzzle, std::int32_t& listed) {
    listed = 0;
    for (std::int32_t index = 0; index < 81; ++index) {
        const CellCode code = CellCodeAt(index);
        const std::int32_t value = CellAt(state.board, code);
        if (value < 0 || value > 9) return false;
        puzzle[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
        if (value == 0 && ListedCode(state, listed++) != code) return false;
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
        state.row = RowOf(first);
        state.col = ColumnOf(first);
        state.candidate = 10;
        state.conflict = EXHAUSTED_CONFLICT;
        state.result = RESULT_UNSOLVABLE;
        return;
    }
    for (std::int32_t entry = 0; entry < listed; ++entry) {
        const CellCode code = ListedCode(state, entry);
        const std::int32_t digit = solution[static_cast<std::size_t>(ReadingIndexOf(code))];
        CellAt(state.board, code) = digit;
        state.candidate = digit;
        state.conflict = 0;
    }
    state.slot = SlotOfEntry(listed);
    state.row = 0;
    state.col = 0;
    state.result = RESULT_SOLVED;
}

// The cell under test: the one at `row`, `col`.
std::int32_t& CellUnderTest(ProgramState& state) {
    return CellAt(state.board, CellCodeOf(state.row, state.col));
}

// Tries the values above the one the cell under test holds, in ascending order, with a
// placement check each; true with `candidate` at the first that does not clash, false with it
// at 10 when every one clashes. A cell reached by backtracking so resumes above its digit.
bool FindNextValue(ProgramState& state, SearchCounts& counts) {
    state.candidate = CellUnderTest(state);
    while (++state.candidate <= 9) {
        ++counts.checks;
        CheckPlacement(state);
        if (state.conflict != 1) return true;
    }
    return false;
}

// Stores `candidate` in the cell under test and steps to the next listed cell. Fast and slow
// mode draw the board before the step and after it, with the pause between; a watcher marks
// the drawings, holds the placement instead of the slow pause, and reads the keys after it.
void Place(ProgramState& state, SearchCounts& counts, SearchWatcher* watcher) {
    CellUnderTest(state) = state.candidate;
    ++counts.placements;
    if (state.speed > SPEED_EXTRA_FAST) {
        BoardMarks marks;
        if (watcher != nullptr) {
            watcher->Placing();
            marks = watcher->Marks();
        }
        DrawBoard(state, marks);
        if (watcher != nullptr) {
            watcher->HoldStep();
        } else {
            SlowPause(state);
        }
        AdvanceSlot(state);
        DrawBoard(state, marks);
    } else {
        AdvanceSlot(state);
    }
    if (watcher != nullptr) watcher->Placed();
}

// Draws a take-back that does not end the search, as its watcher marks it, and holds it.
void ShowTakeBack(ProgramState& state, SearchWatcher& watcher) {
    watcher.TakingBack();
    if (state.speed > SPEED_EXTRA_FAST) {
        DrawBoard(state, watcher.Marks());
        watcher.HoldStep();
    }
    watcher.TookBack();
}

// Blanks the cell under test, whose values are used up, and steps back to the listed cell
// before it; false when there is none.
bool TakeBack(ProgramState& state, SearchCounts& counts) {
    CellUnderTest(state) = 0;
    ++counts.backtracks;
    RetreatSlot(state);
    return state.slot >= FIRST_SLOT;
}

}  // namespace

void SolveBoard(ProgramState& state, SearchWatcher* watcher) {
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
    SearchStepByStep(state, state.search.counts, watcher);
}

void SearchStepByStep(ProgramState& state, SearchCounts& counts, SearchWatcher* watcher) {
    if (watcher != nullptr) watcher->Started(counts);
    state.slot = FIRST_SLOT;
    for (;;) {
        const CellCode code = state.blanks[static_cast<std::size_t>(state.slot)];
        state.row = RowOf(code);
        state.col = ColumnOf(code);
        if (code == 0) {
            state.result = RESULT_SOLVED;
            break;
        }
        if (FindNextValue(state, counts)) {
            Place(state, counts, watcher);
            continue;
        }
        if (!TakeBack(state, counts)) {
            state.result = RESULT_UNSOLVABLE;
            break;
        }
        if (watcher != nullptr) {
            ShowTakeBack(state, *watcher);
        } else {
            EndOnX();
        }
    }
    if (watcher != nullptr) watcher->Finished();
}
