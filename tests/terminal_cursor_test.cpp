// The one model of the terminal's cursor: the output position, the lowest row it has reached
// since the last clear, and the colours.
#include "console/terminal_cursor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

// Writes `text` at the cursor a byte at a time, as the console's text reaches it.
void Write(TerminalCursor& cursor, std::string_view text) {
    for (const char byte : text) cursor.ByteWritten(byte);
}

// The rows of a board drawing: the cursor moves home and each of 16 lines ends in CR LF.
void DrawSixteenLines(TerminalCursor& cursor) {
    cursor.CursorMoved(1, 1);
    for (int line = 0; line < 16; ++line) Write(cursor, "    |1 2 3 |\r\n");
}

struct CursorCase {
    const char* name;
    std::function<void(TerminalCursor&)> write;
    TrackedPosition position;
    std::int32_t lowestRow;
};

TEST(TerminalCursorTest, FollowsTheOutputPositionAndTheLowestRowReached) {
    const CursorCase cases[] = {
        // Before any clear or move the position is the shell's, and text does not place it.
        {"not placed", [](TerminalCursor& cursor) { Write(cursor, "Needs 22x48\r\n"); }, {0, 0}, 0},
        // What each operation does on its own.
        {"cleared", [](TerminalCursor& cursor) { cursor.ScreenCleared(); }, {1, 1}, 1},
        {"moved",
         [](TerminalCursor& cursor) {
             cursor.ScreenCleared();
             cursor.CursorMoved(19, 7);
         },
         {19, 7},
         19},
        {"moved without a clear",
         [](TerminalCursor& cursor) { cursor.CursorMoved(4, 2); },
         {4, 2},
         4},
        {"text",
         [](TerminalCursor& cursor) {
             cursor.ScreenCleared();
             Write(cursor, "Easy");
         },
         {1, 5},
         1},
        {"number",
         [](TerminalCursor& cursor) {
             cursor.ScreenCleared();
             Write(cursor, "7 ");
         },
         {1, 3},
         1},
        {"control characters move nothing",
         [](TerminalCursor& cursor) {
             cursor.ScreenCleared();
             Write(cursor, "a\a\tb");
         },
         {1, 3},
         1},
        // Line ends as on a typewriter.
        {"CR LF",
         [](TerminalCursor& cursor) {
             cursor.ScreenCleared();
             Write(cursor, "abc\r\n");
             Write(cursor, "de");
         },
         {2, 3},
         2},
        {"CR alone",
         [](TerminalCursor& cursor) {
             cursor.ScreenCleared();
             Write(cursor, "abc\r");
         },
         {1, 1},
         1},
        {"LF alone keeps the column",
         [](TerminalCursor& cursor) {
             cursor.ScreenCleared();
             Write(cursor, "abc\n");
         },
         {2, 4},
         2},
        // The lowest row stays when the position goes back up, until the screen is cleared.
        {"a board and then its prompt",
         [](TerminalCursor& cursor) {
             cursor.ScreenCleared();
             DrawSixteenLines(cursor);
             Write(cursor, "\r\n Use Test data? ");
         },
         {18, 17},
         18},
        {"back up to the board",
         [](TerminalCursor& cursor) {
             cursor.ScreenCleared();
             cursor.CursorMoved(20, 1);
             Write(cursor, " Extra fast? ");
             DrawSixteenLines(cursor);
         },
         {17, 1},
         20},
        {"a long screen, then a cleared one",
         [](TerminalCursor& cursor) {
             cursor.ScreenCleared();
             cursor.CursorMoved(28, 1);
             Write(cursor, "Hit any key\r\n");
             cursor.ScreenCleared();
             Write(cursor, "x");
         },
         {1, 2},
         1},
        // A line end on the bottom row scrolls the screen: the row stays at the bottom.
        {"a line end on the bottom row",
         [](TerminalCursor& cursor) {
             cursor.SetScreenRows(5);
             cursor.ScreenCleared();
             Write(cursor, "1\r\n2\r\n3\r\n4\r\n5\r\n6");
         },
         {5, 2},
         5},
        {"a prompt's line end on the bottom row of a screen as tall as the run",
         [](TerminalCursor& cursor) {
             cursor.SetScreenRows(22);
             cursor.ScreenCleared();
             cursor.CursorMoved(22, 1);
             Write(cursor, " Run again [y or n]? \r\n");
         },
         {22, 1},
         22},
        {"the height changed to a taller screen",
         [](TerminalCursor& cursor) {
             cursor.SetScreenRows(5);
             cursor.ScreenCleared();
             cursor.SetScreenRows(8);
             Write(cursor, "1\r\n2\r\n3\r\n4\r\n5\r\n6");
         },
         {6, 2},
         6},
        {"a height not known goes on down",
         [](TerminalCursor& cursor) {
             cursor.SetScreenRows(0);
             cursor.ScreenCleared();
             Write(cursor, "1\r\n2\r\n3\r\n4\r\n5\r\n6");
         },
         {6, 2},
         6},
        // Rows and columns beyond what a position can hold are kept at the largest one.
        {"far down",
         [](TerminalCursor& cursor) {
             cursor.ScreenCleared();
             cursor.CursorMoved(100000, 3);
         },
         {32767, 3},
         32767},
        {"far down, and a line end",
         [](TerminalCursor& cursor) {
             cursor.ScreenCleared();
             cursor.CursorMoved(32767, 32767);
             Write(cursor, "ab\n");
         },
         {32767, 32767},
         32767},
    };
    for (const CursorCase& c : cases) {
        TerminalCursor cursor;
        c.write(cursor);
        EXPECT_EQ(cursor.Position().row, c.position.row) << c.name;
        EXPECT_EQ(cursor.Position().column, c.position.column) << c.name;
        EXPECT_EQ(cursor.LowestRow(), c.lowestRow) << c.name;
        EXPECT_EQ(cursor.Placed(), c.position.row > 0) << c.name;
    }
}

TEST(TerminalCursorTest, SaysWhatEachByteDid) {
    struct Case {
        const char* name;
        TrackedPosition at;  // row 0: not placed
        char byte;
        CursorStep step;
        TrackedPosition after;
    };
    // On a screen of five rows.
    const Case cases[] = {
        {"a printable character", {2, 3}, 'x', CursorStep::PRINTED, {2, 4}},
        {"a blank", {2, 3}, ' ', CursorStep::PRINTED, {2, 4}},
        {"CR", {2, 3}, '\r', CursorStep::MOVED, {2, 1}},
        {"LF above the bottom row", {4, 3}, '\n', CursorStep::MOVED, {5, 3}},
        {"LF on the bottom row", {5, 3}, '\n', CursorStep::SCROLLED, {5, 3}},
        {"LF below the bottom row", {7, 3}, '\n', CursorStep::SCROLLED, {7, 3}},
        {"ESC", {2, 3}, '\x1b', CursorStep::NONE, {2, 3}},
        {"a character before placement", {0, 0}, 'x', CursorStep::NONE, {0, 0}},
        {"LF before placement", {0, 0}, '\n', CursorStep::NONE, {0, 0}},
    };
    for (const Case& c : cases) {
        TerminalCursor cursor;
        cursor.SetScreenRows(5);
        if (c.at.row > 0) cursor.CursorMoved(c.at.row, c.at.column);
        EXPECT_EQ(cursor.ByteWritten(c.byte), c.step) << c.name;
        EXPECT_EQ(cursor.Position().row, c.after.row) << c.name;
        EXPECT_EQ(cursor.Position().column, c.after.column) << c.name;
    }
}

TEST(TerminalCursorTest, KeepsTheColoursLastSetAcrossClearsAndMoves) {
    TerminalCursor cursor;
    EXPECT_EQ(cursor.Colours().foreground, 0) << "no colours set yet";
    EXPECT_EQ(cursor.Colours().background, 0) << "no colours set yet";
    cursor.ColoursSet(93, 44);
    cursor.ScreenCleared();
    cursor.CursorMoved(3, 4);
    Write(cursor, "ab\r\n");
    EXPECT_EQ(cursor.Colours().foreground, 93);
    EXPECT_EQ(cursor.Colours().background, 44);
    cursor.ColoursSet(37, 100);
    EXPECT_EQ(cursor.Colours().foreground, 37);
    EXPECT_EQ(cursor.Colours().background, 100);
}

}  // namespace
