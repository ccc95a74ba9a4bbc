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
    return cells_[static_cast<std::size_t>(row - 1) * MAX_COLUMNS +
                  static_cast<std::size_t>(column - 1)];
}

const ScreenPicture::Cell& ScreenPicture::At(std::int32_t row, std::int32_t column) const {
    return cells_[static_cast<std::size_t>(row - 1) * MAX_COLUMNS +
                  static_cast<std::size_t>(column - 1)];
}

void ScreenPicture::SetScreenRows(std::int32_t rows) { screenRows_ = std::max(rows, 0); }

void ScreenPicture::ScreenCleared() {
    std::fill(cells_.begin(), cells_.end(), Blank());
    placed_ = true;
    line_.clear();
    lineColumn_ = 0;
    row_ = 1;
    column_ = 1;
    lowestRow_ = 0;
    clearForeground_ = foreground_;
    clearBackground_ = background_;
}

void ScreenPicture::CursorMoved(std::int32_t row, std::int32_t column) {
    placed_ = true;
    row_ = std::max(row, 1);
    column_ = std::max(column, 1);
}

void ScreenPicture::ColoursSet(std::int32_t foregroundSgr, std::int32_t backgroundSgr) {
    foreground_ = static_cast<std::uint8_t>(foregroundSgr);
    background_ = static_cast<std::uint8_t>(backgroundSgr);
}

void ScreenPicture::LineFeed() {
    const std::int32_t bottom = std::min(screenRows_, MAX_ROWS);
    if (screenRows_ <= 0 || row_ < screenRows_) {
        ++row_;
        return;
    }
    // A line end on the bottom row moves the whole screen up one row.
    if (bottom >= 2) {
        const auto width = static_cast<std::ptrdiff_t>(MAX_COLUMNS);
        std::copy(cells_.begin() + width, cells_.begin() + width * bottom, cells_.begin());
    }
    if (bottom >= 1) {
        for (std::int32_t column = 1; column <= MAX_COLUMNS; ++column) At(bottom, column) = Blank();
    }
}

void ScreenPicture::TextWritten(std::string_view text) {
    for (const char ch : text) {
        if (!placed_) {
            if (ch == '\r') {
                lineColumn_ = 0;
            } else if (ch == '\n') {
                line_.clear();
                lineColumn_ = 0;
            } else if (static_cast<unsigned char>(ch) >= ' ') {
                const auto at = static_cast<std::size_t>(lineColumn_++);
                if (at < line_.size()) {
                    line_[at] = ch;
                } else {
                    line_ += ch;
                }
            }
            continue;
        }
        if (ch == '\r') {
            column_ = 1;
        } else if (ch == '\n') {
            LineFeed();
        } else if (static_cast<unsigned char>(ch) >= ' ') {
            if (row_ <= MAX_ROWS && column_ <= MAX_COLUMNS) {
                At(row_, column_) = {ch, foreground_, background_};
                lowestRow_ = std::max(lowestRow_, row_);
            }
            ++column_;
        }
    }
}

void ScreenPicture::RowEndCleared() {
    if (!placed_) {
        line_.resize(static_cast<std::size_t>(lineColumn_));
        return;
    }
    if (row_ > MAX_ROWS) return;
    for (std::int32_t column = column_; column <= MAX_COLUMNS; ++column) At(row_, column) = Blank();
    lowestRow_ = std::max(lowestRow_, row_);
}

bool ScreenPicture::IsCleared(const Cell& cell) const {
    return cell.character == ' ' && cell.foreground == clearForeground_ &&
           cell.background == clearBackground_;
}

std::string ScreenPicture::RepaintLine() const {
    std::string bytes = "\r" + line_ + std::string(CLEAR_ROW_END);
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
    if (!placed_) return RepaintLine();
    std::string bytes = Colours(clearForeground_, clearBackground_).append(CLEAR_SCREEN);
    std::uint8_t foreground = clearForeground_;
    std::uint8_t background = clearBackground_;
    const std::int32_t lowest = std::min(lowestRow_, MAX_ROWS);
    for (std::int32_t row = 1; row <= lowest; ++row) RepaintRow(row, bytes, foreground, background);
    bytes += CursorMove(row_, column_);
    if (foreground != foreground_ || background != background_) {
        bytes += Colours(foreground_, background_);
    }
    return bytes;
}
