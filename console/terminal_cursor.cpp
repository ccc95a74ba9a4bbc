/*
 * Models the terminal's cursor from the operations alone, without asking the terminal. Moves and
 * text go through Place, which keeps the limits and can only raise lowestRow_; a clear sets it
 * back to 1.
 */
#include "console/terminal_cursor.h"

#include <algorithm>

void TerminalCursor::Place(std::int32_t row, std::int32_t column) {
    // The lower limit of 1 also keeps Placed() true after any move, since row 0 marks a position
    // not yet placed.
    position_.row = std::clamp(row, 1, LARGEST_KEPT);
    position_.column = std::clamp(column, 1, LARGEST_KEPT);
    lowestRow_ = std::max(lowestRow_, position_.row);
}

void TerminalCursor::SetScreenRows(std::int32_t rows) { screenRows_ = std::max(rows, 0); }

void TerminalCursor::ScreenCleared() {
    position_ = {1, 1};
    lowestRow_ = 1;
}

void TerminalCursor::CursorMoved(std::int32_t row, std::int32_t column) { Place(row, column); }

void TerminalCursor::ColoursSet(std::int32_t foregroundSgr, std::int32_t backgroundSgr) {
    colours_ = {foregroundSgr, backgroundSgr};
}

CursorStep TerminalCursor::ByteWritten(char byte) {
    if (!Placed()) return CursorStep::NONE;
    if (byte == '\r') {
        Place(position_.row, 1);
        return CursorStep::MOVED;
    }
    if (byte == '\n') {
        // The terminal scrolls instead of going below its bottom row; the row stays.
        if (screenRows_ > 0 && position_.row >= screenRows_) return CursorStep::SCROLLED;
        Place(position_.row + 1, position_.column);
        return CursorStep::MOVED;
    }
    // The cast makes bytes from 0x80 up count as printed even where char is signed.
    if (static_cast<unsigned char>(byte) < ' ') return CursorStep::NONE;
    Place(position_.row, position_.column + 1);
    return CursorStep::PRINTED;
}
