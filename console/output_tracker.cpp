#include "console/output_tracker.h"

#include <algorithm>
#include <csignal>

namespace {

// Rows and columns are kept below 2^15, so that a position packs into one sig_atomic_t.
constexpr std::int32_t LARGEST_NOTED = 0x7fff;
constexpr int ROW_SHIFT = 16;
constexpr int FOREGROUND_SHIFT = 8;
constexpr std::int32_t LOW_BITS = 0xff;

// The row in the high half and the column in the low half; 0 while unplaced.
volatile std::sig_atomic_t packedPosition = 0;
volatile std::sig_atomic_t lowestRow = 0;
// The foreground SGR number above the background one; 0 while no colours are set.
volatile std::sig_atomic_t packedColours = 0;

void Note(std::int32_t row, std::int32_t column) {
    row = std::clamp(row, 1, LARGEST_NOTED);
    column = std::clamp(column, 1, LARGEST_NOTED);
    packedPosition = (row << ROW_SHIFT) | column;
    if (row > lowestRow) lowestRow = row;
}

}  // namespace

void TrackScreenCleared() {
    packedPosition = (1 << ROW_SHIFT) | 1;
    lowestRow = 1;
}

void TrackCursorMoved(std::int32_t row, std::int32_t column) { Note(row, column); }

void TrackTextWritten(std::string_view text) {
    const TrackedPosition at = TrackedOutputPosition();
    if (at.row == 0) return;
    std::int32_t row = at.row;
    std::int32_t column = at.column;
    for (const char byte : text) {
        if (byte == '\r') {
            column = 1;
        } else if (byte == '\n') {
            row = std::min(row + 1, LARGEST_NOTED);
        } else if (static_cast<unsigned char>(byte) >= ' ') {
            column = std::min(column + 1, LARGEST_NOTED);
        }
    }
    Note(row, column);
}

void TrackColoursSet(std::int32_t foregroundSgr, std::int32_t backgroundSgr) {
    packedColours = ((foregroundSgr & LOW_BITS) << FOREGROUND_SHIFT) | (backgroundSgr & LOW_BITS);
}

TrackedPosition TrackedOutputPosition() {
    const std::int32_t packed = packedPosition;
    return {packed >> ROW_SHIFT, packed & ((1 << ROW_SHIFT) - 1)};
}

std::int32_t LowestDrawnRow() { return lowestRow; }

TrackedColours TrackedTextColours() {
    const std::int32_t packed = packedColours;
    return {packed >> FOREGROUND_SHIFT, packed & LOW_BITS};
}
