#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal_cursor.h"

// What the console layer has drawn, cell by cell with its colours, as a terminal shows it:
// kept so that the screen can be drawn again whole after a job stop, when the shell may have
// cleared it, or after the window was too small. It follows the console's operations in the
// one model of the terminal's cursor, whose output position and colours are the terminal's.
// Text written before the screen was ever cleared or the position placed is kept as the one
// line it stands on, since where the shell left the position is not known.
class ScreenPicture {
public:
    // Rows and columns beyond these are not kept; the program draws far less.
    static constexpr std::int32_t MAX_ROWS = 128;
    static constexpr std::int32_t MAX_COLUMNS = 256;

    ScreenPicture();

    // The screen's height, for the scrolling of a line end on the bottom row; 0 for unknown.
    void SetScreenRows(std::int32_t rows);

    // Blanks every cell in the current colours, which a repaint clears in, and puts the output
    // position at row 1, column 1.
    void ScreenCleared();
    // Moves the output position to `row`, `column`.
    void CursorMoved(std::int32_t row, std::int32_t column);
    // Sets the colours of the text and blanks from now on, as SGR numbers.
    void ColoursSet(std::int32_t foregroundSgr, std::int32_t backgroundSgr);
    // CR goes to column 1, LF one row down (scrolling on the bottom row), other printable
    // characters take their cell in the current colours and move one column right.
    void TextWritten(std::string_view text);
    // Blanks from the output position to the end of its row in the current colours.
    void RowEndCleared();

    // The terminal's cursor as the operations so far leave it.
    const TerminalCursor& Cursor() const { return cursor_; }

    // The bytes that draw the picture again on a terminal whose screen may hold anything: the
    // screen cleared in the colours of the last clear, every drawn cell in its colours, then
    // the output position and the colours as they were. Before any clear or placement, the one
    // line written so far, from column 1 of the row the terminal's position is on.
    std::string Repaint() const;

private:
    struct Cell {
        char character = ' ';
        std::uint8_t foreground = 0;  // SGR number, 0 for the terminal's default
        std::uint8_t background = 0;
    };

    Cell& At(std::int32_t row, std::int32_t column);
    const Cell& At(std::int32_t row, std::int32_t column) const;
    // A character in the current colours.
    Cell InColours(char character) const;
    Cell Blank() const { return InColours(' '); }
    // Moves the rows of the screen up one, and blanks its bottom row, as an LF there does.
    void ScrollUp();
    // `ch` written before placement, on the one line kept.
    void LineWritten(char ch);
    // True for a cell as the last clear left it: a blank in the clear's colours.
    bool IsCleared(const Cell& cell) const;
    // Before any clear or placement: the one line written, from column 1 of its row.
    std::string RepaintLine() const;
    // Adds to `bytes` what draws `row` again: the move to its first drawn cell, then its cells
    // up to the last drawn one, with a change of colours wherever they differ from
    // `foreground` and `background`, which follow the changes.
    void RepaintRow(std::int32_t row, std::string& bytes, std::uint8_t& foreground,
                    std::uint8_t& background) const;

    std::vector<Cell> cells_;
    TerminalCursor cursor_;
    std::string line_;  // before placement: the line the text stands on
    std::int32_t lineColumn_ = 0;
    std::uint8_t clearForeground_ = 0;
    std::uint8_t clearBackground_ = 0;
};
