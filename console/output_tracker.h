#pragma once

#include <cstdint>
#include <string_view>

// Where the console layer's output takes the terminal's output position, how far down it has
// drawn and in which colours. The console layer follows its operations in an OutputTrack as it
// gathers their bytes and publishes the track when the bytes go out: a signal handler reads
// what was published, which is what the terminal has or is being sent, never bytes still
// gathered, to give the terminal back with the shell's next line below the drawing and to take
// it back as it was. Each published value is one sig_atomic_t, so a handler reads it whole.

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

// The output position, the lowest row it has been on since the last cleared screen, and the
// colours, as a run of console operations leaves them.
class OutputTrack {
public:
    // A cleared screen: the output position at row 1, column 1, and nothing drawn below it.
    void ScreenCleared();
    // The output position moved to `row`, `column`.
    void CursorMoved(std::int32_t row, std::int32_t column);
    // `text` written at the output position: CR goes to column 1, LF one row down, and every
    // other printable character one column right.
    void TextWritten(std::string_view text);
    // The colours set for text from now on, as SGR numbers.
    void ColoursSet(std::int32_t foregroundSgr, std::int32_t backgroundSgr);

    TrackedPosition Position() const { return position_; }
    // 0 while the output position has not been placed.
    std::int32_t LowestRow() const { return lowestRow_; }
    TrackedColours Colours() const { return colours_; }

private:
    void Note(std::int32_t row, std::int32_t column);

    TrackedPosition position_;
    std::int32_t lowestRow_ = 0;
    TrackedColours colours_;
};

// Publishes `track` for bytes that are being sent: the lowest row is kept at least at the one
// published before, since the terminal may still show rows that the new bytes clear.
void PublishSending(const OutputTrack& track);

// Publishes `track` for bytes the terminal has taken in full.
void PublishSent(const OutputTrack& track);

// The output position as last published; safe in a signal handler.
TrackedPosition TrackedOutputPosition();

// The lowest row drawn on, as last published; 0 while the output position has not been
// placed. Safe in a signal handler.
std::int32_t LowestDrawnRow();

// The colours as last published; safe in a signal handler.
TrackedColours TrackedTextColours();
