#pragma once

#include <cstdint>

// A 1-based cell; row 0 while no operation has placed the output position, which is then
// wherever the shell left it.
struct TrackedPosition {
    std::int32_t row = 0;
    std::int32_t column = 0;
};

// SGR colour numbers such as 93 and 44; both 0 while no colours have been set.
struct TrackedColours {
    std::int32_t foreground = 0;
    std::int32_t background = 0;
};

// What one byte of text did at the output position.
enum class CursorStep : std::uint8_t {
    NONE,      // a byte that moves nothing, or any byte while the position is not placed
    MOVED,     // a CR, or an LF above the bottom row
    PRINTED,   // a printable character took the cell the position was on
    SCROLLED,  // an LF on the bottom row: the screen moved up one row under the position
};

// The terminal's cursor as the console's operations leave it: the output position, the
// colours of text from now on, and the lowest row the position has been on since the last
// cleared screen. Rows and columns are kept between 1 and 2^15 - 1, so that a position packs
// into one sig_atomic_t for the signal handlers.
class TerminalCursor {
public:
    // The largest row or column kept; anything further stays here.
    static constexpr std::int32_t LARGEST_KEPT = 0x7fff;

    // The screen's height, for the scrolling of an LF on the bottom row; 0 for unknown, where
    // an LF always goes one row down.
    void SetScreenRows(std::int32_t rows);

    // A cleared screen: the position at row 1, column 1, and no row below it reached.
    void ScreenCleared();

    // The position moved to `row`, `column`.
    void CursorMoved(std::int32_t row, std::int32_t column);

    // The colours set for text from now on, as SGR numbers.
    void ColoursSet(std::int32_t foregroundSgr, std::int32_t backgroundSgr);

    // `byte` written at the position: CR goes to column 1, LF one row down (or scrolls on the
    // bottom row, where the row stays), and a printable character one column right.
    CursorStep ByteWritten(char byte);

    // False before any clear or move, while the position is wherever the shell left it.
    bool Placed() const { return position_.row > 0; }
    TrackedPosition Position() const { return position_; }
    // 0 while the position has not been placed.
    std::int32_t LowestRow() const { return lowestRow_; }
    TrackedColours Colours() const { return colours_; }
    // 0 while the screen's height is not known.
    std::int32_t ScreenRows() const { return screenRows_; }

private:
    void Place(std::int32_t row, std::int32_t column);

    TrackedPosition position_;
    std::int32_t lowestRow_ = 0;
    std::int32_t screenRows_ = 0;
    TrackedColours colours_;
};
