#pragma once

#include <cstdint>
#include <string_view>

// Where the console layer has sent the terminal's output position, how far down it has drawn
// and in which colours, noted as the operations go out: a signal handler reads it to give the
// terminal back with the shell's next line below the drawing, and to take it back as it was.
// It is no picture of the screen; each value is one sig_atomic_t, so a handler reads it whole.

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

// Notes a cleared screen: the output position at row 1, column 1, and nothing drawn below it.
void TrackScreenCleared();

// Notes the output position moved to `row`, `column`.
void TrackCursorMoved(std::int32_t row, std::int32_t column);

// Notes `text` written at the output position: CR goes to column 1, LF one row down, and every
// other character one column right.
void TrackTextWritten(std::string_view text);

// Notes the colours set for text from now on, as SGR numbers.
void TrackColoursSet(std::int32_t foregroundSgr, std::int32_t backgroundSgr);

// The output position as last noted; safe in a signal handler.
TrackedPosition TrackedOutputPosition();

// The lowest row the output position has been on since the screen was last cleared; 0 while it
// has not been placed. Safe in a signal handler.
std::int32_t LowestDrawnRow();

// The colours as last set; safe in a signal handler.
TrackedColours TrackedTextColours();
