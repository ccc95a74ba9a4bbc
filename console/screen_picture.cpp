/*
 * Replays the console's operations into a fixed grid of coloured cells, from which Repaint later
 * builds the bytes that draw the same screen. cursor_ decides where a character lands, and the
 * step it reports tells whether the grid has to scroll. Until a clear or a move places the cursor,
 * text goes to line_ and the grid stays untouched. The colours of the last clear are kept apart
 * from the current ones, because a repaint clears in the former and ends in the latter.
 */
#include "console/screen_picture.h"

#include <algorithm>
#include <cstddef>

#include "console/escape_sequences.h"

namespace {

// The colours of text from now on, as SGR numbers; the terminal's own with both 0.
std::string Colours(std::uint8_t foreground, std::uint8_t background) {
    if (foreground == 0 && background == 0) return std::string(RESET_COLOURS);
    return ColourChange(foreground, background);
}

}  // namespace

ScreenPicture::ScreenPicture()
    : cells_(static_cast<std::size_t>(MAX_ROWS) * static_cast<std::size_t>(MAX_COLUMNS)) {}

ScreenPicture::Cell& ScreenPicture::At(std::int32_t row, std::int32_t column) {
    // Rows and columns count from 1, so row 2, column 3 is index 1 * 256 + 2 = 258. Nothing is
    // checked here: callers keep both within the grid.
    return cells_[static_cast<std::size_t>(row - 1) * MAX_COLUMNS +
                  static_cast<std::size_t>(column - 1)];
}

const ScreenPicture::Cell& ScreenPicture::At(std::int32_t row, std::int32_t column) const {
    return cells_[static_cast<std::size_t>(row - 1) * MAX_COLUMNS +
                  static_cast<std::size_t>(column - 1)];
}

ScreenPicture::Cell ScreenPicture::InColours(char character) const {
    const TrackedColours colours = cursor_.Colours();
    return {character, static_cast<std::uint8_t>(colours.foreground),
            static_cast<std::uint8_t>(colours.background)};
}

void ScreenPicture::SetScreenRows(std::int32_t rows) { cursor_.SetScreenRows(rows); }

void ScreenPicture::ScreenCleared() {
    std::fill(cells_.begin(), cells_.end(), Blank());
    cursor_.ScreenCleared();
    line_.clear();
    lineColumn_ = 0;
    // The clear leaves the cursor's colours alone, so this blank equals the ones just filled in,
    // and IsCleared holds for the whole grid.
    const Cell blank = Blank();
    clearForeground_ = blank.foreground;
    clearBackground_ = blank.background;
}

void ScreenPicture::CursorMoved(std::int32_t row, std::int32_t column) {
    cursor_.CursorMoved(row, column);
}

void ScreenPicture::ColoursSet(std::int32_t foregroundSgr, std::int32_t backgroundSgr) {
    cursor_.ColoursSet(foregroundSgr, backgroundSgr);
}

void ScreenPicture::ScrollUp() {
    const std::int32_t bottom = std::min(cursor_.ScreenRows(), MAX_ROWS);
    if (bottom >= 2) {
        const auto width = static_cast<std::ptrdiff_t>(MAX_COLUMNS);
        // On 30 rows, rows 2 to 30 move onto rows 1 to 29. The ranges overlap, which a forward
        // copy allows because the target starts before the source.
        std::copy(cells_.begin() + width, cells_.begin() + width * bottom, cells_.begin());
    }
    if (bottom >= 1) {
        for (std::int32_t column = 1; column <= MAX_COLUMNS; ++column) At(bottom, column) = Blank();
    }
}

void ScreenPicture::LineWritten(char ch) {
    if (ch == '\r') {
        lineColumn_ = 0;
    } else if (ch == '\n') {
        line_.clear();
        lineColumn_ = 0;
    } else if (static_cast<unsigned char>(ch) >= ' ') {
        // The column never passes the end of line_, so a character either replaces one or extends
        // the line by one: "abc", CR, "x" leaves "xbc" with lineColumn_ at 1.
        const auto at = static_cast<std::size_t>(lineColumn_++);
        if (at < line_.size()) {
            line_[at] = ch;
        } else {
            line_ += ch;
        }
    }
}

void ScreenPicture::TextWritten(std::string_view text) {
    for (const char ch : text) {
        if (!cursor_.Placed()) {
            LineWritten(ch);
            continue;
        }
        // Read before ByteWritten, which moves the position on past the cell that the character
        // takes.
        const TrackedPosition at = cursor_.Position();
        const CursorStep step = cursor_.ByteWritten(ch);
        if (step == CursorStep::PRINTED && at.row <= MAX_ROWS && at.column <= MAX_COLUMNS) {
            At(at.row, at.column) = InColours(ch);
        } else if (step == CursorStep::SCROLLED) {
            ScrollUp();
        }
    }
}

void ScreenPicture::RowEndCleared() {
    if (!cursor_.Placed()) {
        line_.resize(static_cast<std::size_t>(lineColumn_));
        return;
    }
    const TrackedPosition at = cursor_.Position();
    if (at.row > MAX_ROWS) return;
    for (std::int32_t column = at.column; column <= MAX_COLUMNS; ++column) {
        At(at.row, column) = Blank();
    }
}

bool ScreenPicture::IsCleared(const Cell& cell) const {
    return cell.character == ' ' && cell.foreground == clearForeground_ &&
           cell.background == clearBackground_;
}

std::string ScreenPicture::RepaintLine() const {
    std::string bytes = "\r" + line_ + std::string(CLEAR_ROW_END);
    // The row is unknown, so no absolute move can be used. Writing the start of the line again
    // leaves the cursor in the right column: for "xbc" with lineColumn_ at 1, a CR and "x" end in
    // column 2.
    if (static_cast<std::size_t>(lineColumn_) < line_.size()) {
        bytes += '\r';
        bytes.append(line_, 0, static_cast<std::size_t>(lineColumn_));
    }
    return bytes;
}

void ScreenPicture::RepaintRow(std::int32_t row, std::string& bytes, std::uint8_t& foreground,
                               std::uint8_t& background) const {
    std::int32_t last = MAX_COLUMNS;
    while (last >= 1 && IsCleared(At(row, last))) --last;
    // A row without drawn cells adds nothing, since the screen clear has already drawn it. Past
    // this point a drawn cell exists, which also ends the search for the first one.
    if (last == 0) return;
    std::int32_t first = 1;
    while (IsCleared(At(row, first))) ++first;
    bytes += CursorMove(row, first);
    for (std::int32_t column = first; column <= last; ++column) {
        const Cell& cell = At(row, column);
        if (cell.foreground != foreground || cell.background != background) {
            foreground = cell.foreground;
            background = cell.background;
            bytes += Colours(foreground, background);
        }
        bytes += cell.character;
    }
}

std::string ScreenPicture::Repaint() const {
    if (!cursor_.Placed()) return RepaintLine();
    std::string bytes = Colours(clearForeground_, clearBackground_).append(CLEAR_SCREEN);
    // These start as the colours just sent and carry over from row to row, so a change is written
    // only where a cell needs one.
    std::uint8_t foreground = clearForeground_;
    std::uint8_t background = clearBackground_;
    // Rows below the lowest one reached hold nothing drawn since the clear.
    const std::int32_t lowest = std::min(cursor_.LowestRow(), MAX_ROWS);
    for (std::int32_t row = 1; row <= lowest; ++row) RepaintRow(row, bytes, foreground, background);
    const TrackedPosition at = cursor_.Position();
    bytes += CursorMove(at.row, at.column);
    // Taken as a cell so that the current colours are compared in the same 8-bit form as those of
    // the cells.
    const Cell current = Blank();
    if (foreground != current.foreground || background != current.background) {
        bytes += Colours(current.foreground, current.background);
    }
    return bytes;
}
