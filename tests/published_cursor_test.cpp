// The cursor as a signal handler reads it: what was published when bytes went out.
#include "console/published_cursor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "console/terminal_cursor.h"

namespace {

// Writes `text` at the cursor a byte at a time, as the console's text reaches it.
void Write(TerminalCursor& cursor, std::string_view text) {
    for (const char byte : text) cursor.ByteWritten(byte);
}

TEST(PublishedCursorTest, AHandlerReadsThePositionLowestRowAndColoursPublished) {
    struct Case {
        const char* name;
        std::function<void(TerminalCursor&)> write;
    };
    const Case cases[] = {
        {"cleared in colours",
         [](TerminalCursor& cursor) {
             cursor.ColoursSet(93, 44);
             cursor.ScreenCleared();
         }},
        {"a prompt below a drawing",
         [](TerminalCursor& cursor) {
             cursor.ColoursSet(97, 104);
             cursor.ScreenCleared();
             cursor.CursorMoved(22, 1);
             Write(cursor, " Run again [y or n]? ");
             cursor.CursorMoved(3, 5);
         }},
        {"scrolled on the bottom row",
         [](TerminalCursor& cursor) {
             cursor.SetScreenRows(3);
             cursor.ScreenCleared();
             Write(cursor, "1\r\n2\r\n3\r\n4");
         }},
        // The largest row and column a cursor keeps, and the largest SGR numbers, fit whole.
        {"far down and far right",
         [](TerminalCursor& cursor) {
             cursor.ColoursSet(107, 107);
             cursor.ScreenCleared();
             cursor.CursorMoved(100000, 100000);
         }},
        // Last, so that what the case before published is overwritten with zeros.
        {"not placed", [](TerminalCursor&) {}},
    };
    for (const Case& c : cases) {
        TerminalCursor cursor;
        c.write(cursor);
        PublishSent(cursor);
        EXPECT_EQ(TrackedOutputPosition().row, cursor.Position().row) << c.name;
        EXPECT_EQ(TrackedOutputPosition().column, cursor.Position().column) << c.name;
        EXPECT_EQ(LowestDrawnRow(), cursor.LowestRow()) << c.name;
        EXPECT_EQ(TrackedTextColours().foreground, cursor.Colours().foreground) << c.name;
        EXPECT_EQ(TrackedTextColours().background, cursor.Colours().background) << c.name;
    }
}

TEST(PublishedCursorTest, AHandlerReadsWhatWasSentNotWhatIsStillGathered) {
    TerminalCursor cursor;
    cursor.ScreenCleared();
    cursor.CursorMoved(22, 1);
    Write(cursor, " Run again [y or n]? ");
    PublishSent(cursor);
    // A new run's screen is gathered: nothing of it has gone out.
    cursor.ScreenCleared();
    Write(cursor, "x\r\n");
    EXPECT_EQ(TrackedOutputPosition().row, 22) << "gathered bytes moved the published position";
    EXPECT_EQ(LowestDrawnRow(), 22);
    // While the cleared screen goes out, the terminal may still show row 22.
    PublishSending(cursor);
    EXPECT_EQ(TrackedOutputPosition().row, 2);
    EXPECT_EQ(LowestDrawnRow(), 22) << "a handler during the send would land inside the drawing";
    PublishSent(cursor);
    EXPECT_EQ(LowestDrawnRow(), 2);
}

TEST(PublishedCursorTest, KeepsTheColoursLastPublished) {
    TerminalCursor cursor;
    cursor.ColoursSet(93, 44);
    PublishSent(cursor);
    EXPECT_EQ(TrackedTextColours().foreground, 93);
    EXPECT_EQ(TrackedTextColours().background, 44);
    cursor.ColoursSet(37, 100);
    EXPECT_EQ(TrackedTextColours().foreground, 93) << "not sent yet";
    PublishSent(cursor);
    EXPECT_EQ(TrackedTextColours().foreground, 37);
    EXPECT_EQ(TrackedTextColours().background, 100);
}

}  // namespace
