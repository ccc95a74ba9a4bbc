#include "input/manual_entry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console/board_display.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/status_row.h"
#include "core/blank_list.h"
#include "core/board.h"
#include "core/placement_check.h"
#include "core/program_state.h"
#include "core/text_field.h"
#include "watch/reasons.h"
#include "watch/status_fields.h"

namespace {

// The entry cursor: the cell that waits for a digit.
struct EntryCursor {
    std::int32_t row = 1;
    std::int32_t col = 1;

    bool AtFirstCell() const { return row == 1 && col == 1; }
    bool AtLastCell() const { return row == 9 && col == 9; }
    CellCode Code() const { return CellCodeOf(row, col); }

    // To the next cell in reading order; not past the last.
    void Advance() {
        if (col == 9) {
            col = 1;
            row += 1;
        } else {
            col += 1;
        }
    }

    // To the cell before in reading order; not before the first.
    void Retreat() {
        if (col == 1) {
            col = 9;
            row -= 1;
        } else {
            col -= 1;
        }
    }
};

// What a key did in manual entry.
enum class KeyEffect {
    Stay,      // the cursor waits where it is for another key
    Moved,     // the cursor moved to another cell
    Finished,  // the last cell was entered: the board is full
};

// The keys as they come, a burst at a time: every key of a burst counts, in order, so that a
// pasted puzzle line fills the board.
class TypedKeys {
public:
    // The next key, waiting for the next burst once every key of the last one is taken.
    std::string Next() {
        if (keys_.empty()) {
            const std::vector<std::string> burst = WaitForKeys();
            keys_.assign(burst.begin(), burst.end());
            pasted_ = burst.size() > 1;
        }
        std::string key = std::move(keys_.front());
        keys_.pop_front();
        return key;
    }

    // Whether the key last taken came with others at once, as a paste brings them, rather than
    // typed alone.
    bool Pasted() const { return pasted_; }

private:
    std::deque<std::string> keys_;
    bool pasted_ = false;
};

std::int32_t& CursorCell(ProgramState& state, const EntryCursor& cursor) {
    return CellAt(state.board, cursor.Code());
}

// Marks the cursor's cell and draws the board, after the status row with --controls.
void ShowCursor(ProgramState& state, const EntryCursor& cursor) {
    CursorCell(state, cursor) = CURSOR_MARK;
    if (state.controls == 1) WriteStatusRow(EntryStatusFields(""));
    DrawBoard(state);
}

// Places the cell character in `keyCode` under the cursor unless it clashes; true when it was
// accepted.
bool AcceptDigit(ProgramState& state, const EntryCursor& cursor) {
    state.row = cursor.row;
    state.col = cursor.col;
    state.candidate = CellValueOf(static_cast<char>(state.keyCode));
    CheckPlacement(state);
    if (state.conflict > 0) return false;
    CursorCell(state, cursor) = state.candidate;
    if (state.candidate == 0) AppendBlank(state, cursor.Code());
    return true;
}

// Leaves the cursor cell blank, listed as a blank cell is.
void LeaveBlank(ProgramState& state, const EntryCursor& cursor) {
    CursorCell(state, cursor) = 0;
    AppendBlank(state, cursor.Code());
}

// Says on the status row where the refused digit already stands.
void ShowRefusal(const ProgramState& state, const EntryCursor& cursor) {
    const std::string place = ClashPlace(state.board, cursor.row, cursor.col, state.candidate);
    WriteStatusRow(EntryStatusFields(std::to_string(state.candidate) + " is already in " + place));
}

// Leaves the cursor cell blank and steps back one cell, withdrawing that cell's list entry.
void StepBack(ProgramState& state, EntryCursor& cursor) {
    CursorCell(state, cursor) = 0;
    cursor.Retreat();
    if (CursorCell(state, cursor) == 0) RemoveLastBlank(state);
}

// Acts on the key in `keyText` at the cursor: "x" ends the program, Backspace steps back (not
// from the first cell), a cell character is placed unless it clashes, and other keys are
// ignored. A refused digit waits for another key when typed alone; `pasted`, its cell stays
// blank and the cursor moves on, so that every later character of the line lands in its own
// cell.
KeyEffect TakeKey(ProgramState& state, EntryCursor& cursor, bool pasted) {
    if (state.keyText == "x") EndProgram();
    state.keyCode = static_cast<unsigned char>(state.keyText.front());
    if (state.keyCode == BACKSPACE) {
        if (cursor.AtFirstCell()) return KeyEffect::Stay;
        StepBack(state, cursor);
        return KeyEffect::Moved;
    }
    if (!IsCellCharacter(static_cast<char>(state.keyCode))) return KeyEffect::Stay;
    if (!AcceptDigit(state, cursor)) {
        if (state.controls == 1) ShowRefusal(state, cursor);
        if (!pasted) return KeyEffect::Stay;
        LeaveBlank(state, cursor);
    }
    if (cursor.AtLastCell()) return KeyEffect::Finished;
    cursor.Advance();
    return KeyEffect::Moved;
}

}  // namespace

void EnterBoard(ProgramState& state) {
    state.slot = FIRST_SLOT;
    EntryCursor cursor;
    TypedKeys keys;
    for (;;) {
        ShowCursor(state, cursor);
        KeyEffect effect = KeyEffect::Stay;
        while (effect == KeyEffect::Stay) {
            AssignText(state.keyText, keys.Next());
            effect = TakeKey(state, cursor, keys.Pasted());
        }
        if (effect == KeyEffect::Finished) return;
    }
}
