#include "console/output_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct TrackCase {
    const char* name;
    std::function<void(OutputTrack&)> write;
    TrackedPosition position;
    std::int32_t lowestRow;
};

// The rows of a board drawing: the cursor moves home and each of 16 lines ends in CR LF.
void DrawSixteenLines(OutputTrack& track) {
    track.CursorMoved(1, 1);
    for (int line = 0; line < 16; ++line) track.TextWritten("    |1 2 3 |\r\n");
}

TEST(OutputTrackerTest, FollowsTheOutputPositionAndTheLowestRowDrawnOn) {
    const TrackCase cases[] = {
        // What each operation does on its own.
        {"cleared", [](OutputTrack& track) { track.ScreenCleared(); }, {1, 1}, 1},
        {"moved",
         [](OutputTrack& track) {
             track.ScreenCleared();
             track.CursorMoved(19, 7);
         },
         {19, 7},
         19},
        {"text",
         [](OutputTrack& track) {
             track.ScreenCleared();
             track.TextWritten("Easy");
         },
         {1, 5},
         1},
        {"number",
         [](OutputTrack& track) {
             track.ScreenCleared();
             track.TextWritten("7 ");
         },
         {1, 3},
         1},
        // Line ends as on a typewriter.
        {"CR LF",
         [](OutputTrack& track) {
             track.ScreenCleared();
             track.TextWritten("abc\r\n");
             track.TextWritten("de");
         },
         {2, 3},
         2},
        {"CR alone",
         [](OutputTrack& track) {
             track.ScreenCleared();
             track.TextWritten("abc\r");
         },
         {1, 1},
         1},
        {"LF alone keeps the column",
         [](OutputTrack& track) {
             track.ScreenCleared();
             track.TextWritten("abc\n");
         },
         {2, 4},
         2},
        // The lowest row stays when the position goes back up, until the screen is cleared.
        {"a board and then its prompt",
         [](OutputTrack& track) {
             track.ScreenCleared();
             DrawSixteenLines(track);
             track.TextWritten("\r\n Use Test data? ");
         },
         {18, 17},
         18},
        {"back up to the board",
         [](OutputTrack& track) {
             track.ScreenCleared();
             track.CursorMoved(20, 1);
             track.TextWritten(" Extra fast? ");
             DrawSixteenLines(track);
         },
         {17, 1},
         20},
        {"a long screen, then a cleared one",
         [](OutputTrack& track) {
             track.ScreenCleared();
             track.CursorMoved(28, 1);
             track.TextWritten("Hit any key\r\n");
             track.ScreenCleared();
             track.TextWritten("x");
         },
         {1, 2},
         1},
        // Rows beyond what a position can hold are kept at the largest one.
        {"far down",
         [](OutputTrack& track) {
             track.ScreenCleared();
             track.CursorMoved(100000, 3);
         },
         {32767, 3},
         32767},
    };
    for (const TrackCase& c : cases) {
        OutputTrack track;
        c.write(track);
        EXPECT_EQ(track.Position().row, c.position.row) << c.name;
        EXPECT_EQ(track.Position().column, c.position.column) << c.name;
        EXPECT_EQ(track.LowestRow(), c.lowestRow) << c.name;
        // What is published is what a signal handler reads.
        PublishSent(track);
        EXPECT_EQ(TrackedOutputPosition().row, c.position.row) << c.name;
        EXPECT_EQ(TrackedOutputPosition().column, c.position.column) << c.name;
        EXPECT_EQ(LowestDrawnRow(), c.lowestRow) << c.name;
    }
}

TEST(OutputTrackerTest, AHandlerReadsWhatWasSentNotWhatIsStillGathered) {
    OutputTrack track;
    track.ScreenCleared();
    track.CursorMoved(22, 1);
    track.TextWritten(" Run again [y or n]? ");
    PublishSent(track);
    // A new run's screen is gathered: nothing of it has gone out.
    track.ScreenCleared();
    track.TextWritten("x\r\n");
    EXPECT_EQ(TrackedOutputPosition().row, 22) << "gathered bytes moved the published position";
    EXPECT_EQ(LowestDrawnRow(), 22);
    // While the cleared screen goes out, the terminal may still show row 22.
    PublishSending(track);
    EXPECT_EQ(TrackedOutputPosition().row, 2);
    EXPECT_EQ(LowestDrawnRow(), 22) << "a handler during the send would land inside the drawing";
    PublishSent(track);
    EXPECT_EQ(LowestDrawnRow(), 2);
}

TEST(OutputTrackerTest, KeepsTheColoursLastSet) {
    OutputTrack track;
    track.ColoursSet(93, 44);
    PublishSent(track);
    EXPECT_EQ(TrackedTextColours().foreground, 93);
    EXPECT_EQ(TrackedTextColours().background, 44);
    track.ColoursSet(37, 100);
    EXPECT_EQ(TrackedTextColours().foreground, 93) << "not sent yet";
    PublishSent(track);
    EXPECT_EQ(TrackedTextColours().foreground, 37);
    EXPECT_EQ(TrackedTextColours().background, 100);
}

}  // namespace
