#include "console/published_cursor.h"

#include <algorithm>
#include <csignal>

namespace {

// The cursor keeps rows and columns below 2^15, so that a position packs into one sig_atomic_t.
static_assert(TerminalCursor::LARGEST_KEPT < (1 << 15));
constexpr int ROW_SHIFT = 16;
constexpr int FOREGROUND_SHIFT = 8;
constexpr std::int32_t LOW_BITS = 0xff;

// The row in the high half and the column in the low half; 0 while unplaced.
volatile std::sig_atomic_t packedPosition = 0;
volatile std::sig_atomic_t lowestRow = 0;
// The foreground SGR number above the background one; 0 while no colours are set.
volatile std::sig_atomic_t packedColours = 0;

void Publish(const TerminalCursor& cursor, std::int32_t lowest) {
    const TrackedPosition at = cursor.Position();
    const TrackedColours colours = cursor.Colours();
    packedPosition = (at.row << ROW_SHIFT) | at.column;
    lowestRow = lowest;
    packedColours =
        ((colours.foreground & LOW_BITS) << FOREGROUND_SHIFT) | (colours.background & LOW_BITS);
}

}  // namespace

void PublishSending(const TerminalCursor& cursor) {
    const std::int32_t published = lowestRow;
    Publish(cursor, std::max(published, cursor.LowestRow()));
}

void PublishSent(const TerminalCursor& cursor) { Publish(cursor, cursor.LowestRow()); }

TrackedPosition TrackedOutputPosition() {
    const std::int32_t packed = packedPosition;
    return {packed >> ROW_SHIFT, packed & ((1 << ROW_SHIFT) - 1)};
}

std::int32_t LowestDrawnRow() { return lowestRow; }

TrackedColours TrackedTextColours() {
    const std::int32_t packed = packedColours;
    return {packed >> FOREGROUND_SHIFT, packed & LOW_BITS};
}
