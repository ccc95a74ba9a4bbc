#include "input/manual_entry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console/board_display.h"
#include "console/console.h"
#include "console/status_row.h"
#include "core/board_faults.h"
#include "core/placement_check.h"
#include "core/program_state.h"
#include "core/status_fields.h"

namespace {

constexpr std::int32_t BACKSPACE_CODE = 8;
// A blank cell, as puzzle lines write it; '0' is the other.
constexpr std::int32_t BLANK_DOT_CODE = '.';

// The entry cursor: the cell that waits for a digit.
struct EntryCursor {
    std::int32_t row = 1;
    std::int32_t col = 1;

    bool AtFirstCell() const { return row == 1 && col == 1; }
    bool AtLastCell() const { return row == 9 && col == 9; }
};

std::int32_t& CellAt(ProgramState& state, const EntryCursor& cursor) {
    return state.board[static_cast<std::size_t>(cursor.row)][static_cast<std::size_t>(cursor.col)];
}

// Places the digit under the cursor unless it clashes; true when it was accepted.
bool AcceptDigit(ProgramState& state, const EntryCursor& cursor) {
    state.row = cursor.row;
    state.col = cursor.col;
    state.candidate = state.keyCode == BLANK_DOT_CODE ? 0 : state.keyCode - '0';
    CheckPlacement(state);
    if (state.conflict > 0) return false;
    CellAt(state, cursor) = state.candidate;
    if (state.candidate == 0) AppendBlank(state, cursor.row * 10 + cursor.col);
    return true;
}

// Leaves the cursor cell blank, listed as a blank cell is.
void LeaveBlank(ProgramState& state, const EntryCursor& cursor) {
    CellAt(state, cursor) = 0;
    AppendBlank(state, cursor.row * 10 + cursor.col);
}

// Says on the status row where the refused digit already stands.
void ShowRefusal(const ProgramState& state, const EntryCursor& cursor) {
    const std::string place = ClashPlace(state.board, cursor.row, cursor.col, state.candidate);
    WriteStatusRow(EntryStatusFields(std::to_string(state.candidate) + " is already in " + place));
}

// Leaves the cursor cell blank and steps back one cell, withdrawing that cell's list entry.
void StepBack(ProgramState& state, EntryCursor& cursor) {
    CellAt(state, cursor) = 0;
    if (cursor.col == 1) {
        cursor.col = 9;
        cursor.row -= 1;
    } else {
        cursor.col -= 1;
    }
    if (CellAt(state, cursor) == 0) RemoveLastBlank(state);
}

}  // namespace

void EnterBoard(ProgramState& state) {
    state.slot = FIRST_SLOT;
    EntryCursor cursor;
    // Every key of a burst counts, in order, so that a pasted puzzle line fills the board.
    std::deque<std::string> typed;
    // The keys left came several at once, as a paste does, not typed one at a time.
    bool pasted = false;
    for (;;) {
        CellAt(state, cursor) = CURSOR_MARK;
        if (state.controls == 1) WriteStatusRow(EntryStatusFields(""));
        DrawBoard(state);
        for (;;) {
            if (typed.empty()) {
                const std::vector<std::string> burst = WaitForKeys();
                typed.assign(burst.begin(), burst.end());
                pasted = burst.size() > 1;
            }
            AssignText(state.keyText, typed.front());
            typed.pop_front();
            if (state.keyText == "x") EndProgram();
            state.keyCode = static_cast<unsigned char>(state.keyText.front());
            if (state.keyCode == BACKSPACE_CODE) {
                if (cursor.AtFirstCell()) continue;
                StepBack(state, cursor);
                break;
            }
            const bool digit = state.keyCode >= '0' && state.keyCode <= '9';
            if (!digit && state.keyCode != BLANK_DOT_CODE) continue;
            if (!AcceptDigit(state, cursor)) {
                if (state.controls == 1) ShowRefusal(state, cursor);
                // Typed, the digit waits for another; pasted, its cell stays blank so that
                // every later character of the line lands in its own cell.
                if (!pasted) continue;
                LeaveBlank(state, cursor);
            }
            if (cursor.AtLastCell()) return;
            if (cursor.col == 9) {
                cursor.col = 1;
                cursor.row += 1;
            } else {
                cursor.col += 1;
            }
            break;
        }
    }
}
