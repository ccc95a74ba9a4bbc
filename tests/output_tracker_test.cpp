#include "console/output_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct TrackCase {
    const char* name;
    std::function<void()> write;
    TrackedPosition position;
    std::int32_t lowestRow;
};

// The rows of a board drawing: the cursor moves home and each of 16 lines ends in CR LF.
void DrawSixteenLines() {
    TrackCursorMoved(1, 1);
    for (int line = 0; line < 16; ++line) TrackTextWritten("    |1 2 3 |\r\n");
}

TEST(OutputTrackerTest, FollowsTheOutputPositionAndTheLowestRowDrawnOn) {
    const TrackCase cases[] = {
        // What each operation does on its own.
        {"cleared", [] { TrackScreenCleared(); }, {1, 1}, 1},
        {"moved",
         [] {
             TrackScreenCleared();
             TrackCursorMoved(19, 7);
         },
         {19, 7},
         19},
        {"text",
         [] {
             TrackScreenCleared();
             TrackTextWritten("Easy");
         },
         {1, 5},
         1},
        {"number",
         [] {
             TrackScreenCleared();
             TrackTextWritten("7 ");
         },
         {1, 3},
         1},
        // Line ends as on a typewriter.
        {"CR LF",
         [] {
             TrackScreenCleared();
             TrackTextWritten("abc\r\n");
             TrackTextWritten("de");
         },
         {2, 3},
         2},
        {"CR alone",
         [] {
             TrackScreenCleared();
             TrackTextWritten("abc\r");
         },
         {1, 1},
         1},
        {"LF alone keeps the column",
         [] {
             TrackScreenCleared();
             TrackTextWritten("abc\n");
         },
         {2, 4},
         2},
        // The lowest row stays when the position goes back up, until the screen is cleared.
        {"a board and then its prompt",
         [] {
             TrackScreenCleared();
             DrawSixteenLines();
             TrackTextWritten("\r\n Use Test data? ");
         },
         {18, 17},
         18},
        {"back up to the board",
         [] {
             TrackScreenCleared();
             TrackCursorMoved(20, 1);
             TrackTextWritten(" Extra fast? ");
             DrawSixteenLines();
         },
         {17, 1},
         20},
        {"a long screen, then a cleared one",
         [] {
             TrackScreenCleared();
             TrackCursorMoved(28, 1);
             TrackTextWritten("Hit any key\r\n");
             TrackScreenCleared();
             TrackTextWritten("x");
         },
         {1, 2},
         1},
        // Rows beyond what a position can hold are kept at the largest one.
        {"far down",
         [] {
             TrackScreenCleared();
             TrackCursorMoved(100000, 3);
         },
         {32767, 3},
         32767},
    };
    for (const TrackCase& c : cases) {
        c.write();
        const TrackedPosition at = TrackedOutputPosition();
        EXPECT_EQ(at.row, c.position.row) << c.name;
        EXPECT_EQ(at.column, c.position.column) << c.name;
        EXPECT_EQ(LowestDrawnRow(), c.lowestRow) << c.name;
    }
}

TEST(OutputTrackerTest, KeepsTheColoursLastSet) {
    TrackColoursSet(93, 44);
    EXPECT_EQ(TrackedTextColours().foreground, 93);
    EXPECT_EQ(TrackedTextColours().background, 44);
    TrackColoursSet(37, 100);
    EXPECT_EQ(TrackedTextColours().foreground, 37);
    EXPECT_EQ(TrackedTextColours().background, 100);
}

}  // namespace
