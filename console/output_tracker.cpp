/*
 * Computes where console output leaves the cursor and in which colours, then copies that into
 * three volatile values a signal handler can read. Operations update only the OutputTrack; nothing
 * reaches the readers until PublishSending, before bytes go out, or PublishSent, after they have
 * gone.
 */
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

void Publish(const OutputTrack& track, std::int32_t lowest) {
    const TrackedPosition at = track.Position();
    const TrackedColours colours = track.Colours();
    // Row 3, column 5 packs to 3 * 65536 + 5 = 196613; Note's bounds keep the two halves apart and
    // the sign bit clear.
    packedPosition = (at.row << ROW_SHIFT) | at.column;
    lowestRow = lowest;
    // 93 on 44 packs to 93 * 256 + 44 = 23852.
    packedColours =
        ((colours.foreground & LOW_BITS) << FOREGROUND_SHIFT) | (colours.background & LOW_BITS);
}

}  // namespace

void OutputTrack::Note(std::int32_t row, std::int32_t column) {
    position_.row = std::clamp(row, 1, LARGEST_NOTED);
    position_.column = std::clamp(column, 1, LARGEST_NOTED);
    // Only grows here; ScreenCleared alone brings it back down.
    lowestRow_ = std::max(lowestRow_, position_.row);
}

void OutputTrack::ScreenCleared() {
    position_ = {1, 1};
    lowestRow_ = 1;
}

void OutputTrack::CursorMoved(std::int32_t row, std::int32_t column) { Note(row, column); }

void OutputTrack::TextWritten(std::string_view text) {
    // Unplaced stays unplaced: going on to Note would clamp row 0 to 1 and claim a position nobody
    // set.
    if (position_.row == 0) return;
    std::int32_t row = position_.row;
    std::int32_t column = position_.column;
    for (const char byte : text) {
        if (byte == '\r') {
            column = 1;
        } else if (byte == '\n') {
            row = std::min(row + 1, LARGEST_NOTED);
        } else if (static_cast<unsigned char>(byte) >= ' ') {
            // The cast keeps bytes above 0x7f from comparing as negative, so each counts as one
            // column.
            column = std::min(column + 1, LARGEST_NOTED);
        }
    }
    Note(row, column);
}

void OutputTrack::ColoursSet(std::int32_t foregroundSgr, std::int32_t backgroundSgr) {
    colours_ = {foregroundSgr, backgroundSgr};
}

void PublishSending(const OutputTrack& track) {
    const std::int32_t published = lowestRow;
    Publish(track, std::max(published, track.LowestRow()));
}

void PublishSent(const OutputTrack& track) { Publish(track, track.LowestRow()); }

TrackedPosition TrackedOutputPosition() {
    const std::int32_t packed = packedPosition;
    return {packed >> ROW_SHIFT, packed & ((1 << ROW_SHIFT) - 1)};
}

std::int32_t LowestDrawnRow() { return lowestRow; }

TrackedColours TrackedTextColours() {
    const std::int32_t packed = packedColours;
    return {packed >> FOREGROUND_SHIFT, packed & LOW_BITS};
}
