// The picture of the screen that the console layer keeps, and the bytes that draw it again.
#include "console/screen_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Colours come before the clear, so that the clear fills the screen with the blue background. In
// the table below, cases that begin with RunColours expect this prefix.
constexpr char BLUE_SCREEN[] = "\x1b[93;44m\x1b[2J";

// The draw function gets a new picture, and repaint is compared byte for byte, so the order of the
// escape sequences counts as well as their effect.
struct PictureCase {
    const char* name;
    std::function<void(ScreenPicture&)> draw;
    std::string repaint;
};

// Yellow on blue, cleared, on a screen of five rows.
void RunColours(ScreenPicture& picture) {
    // Five rows are few enough for a short text to reach the bottom and scroll.
    picture.SetScreenRows(5);
    picture.ColoursSet(93, 44);
    picture.ScreenCleared();
}

TEST(ScreenPictureTest, DrawsAgainWhatWasDrawnAndPutsThePositionBack) {
    const PictureCase cases[] = {
        {"a cleared screen", RunColours, std::string(BLUE_SCREEN) + "\x1b[1;1H"},
        {"text on two rows",
         [](ScreenPicture& p) {
             RunColours(p);
             // The two leading blanks are not written again: the second row starts with a move to
             // column 3, and the position ends behind "cd" at column 5.
             p.TextWritten("ab\r\n  cd");
         },
         std::string(BLUE_SCREEN) + "\x1b[1;1Hab\x1b[2;3Hcd\x1b[2;5H"},
        {"text written over",
         [](ScreenPicture& p) {
             RunColours(p);
             p.TextWritten("abc\rX");
         },
         std::string(BLUE_SCREEN) + "\x1b[1;1HXbc\x1b[1;2H"},
        {"a move, and a prompt",
         [](ScreenPicture& p) {
             RunColours(p);
             p.CursorMoved(4, 10);
             // The blank stands at column 10, so "ok?" is drawn from column 11. The trailing blank
             // at 14 is not drawn but still counts for the position, 15.
             p.TextWritten(" ok? ");
         },
         std::string(BLUE_SCREEN) + "\x1b[4;11Hok?\x1b[4;15H"},
        {"a colour for one cell, and back",
         [](ScreenPicture& p) {
             RunColours(p);
             p.TextWritten("1 ");
             p.ColoursSet(97, 44);
             p.TextWritten("2 ");
             p.ColoursSet(93, 44);
             p.TextWritten("|");
         },
         std::string(BLUE_SCREEN) + "\x1b[1;1H1 \x1b[97;44m2 \x1b[93;44m|\x1b[1;6H"},
        {"the colours in force at the end",
         [](ScreenPicture& p) {
             RunColours(p);
             p.TextWritten("a");
             // No cell has these colours yet; they come last in the repaint so that the next text
             // written gets them.
             p.ColoursSet(97, 44);
         },
         std::string(BLUE_SCREEN) + "\x1b[1;1Ha\x1b[1;2H\x1b[97;44m"},
        {"the rest of a row cleared",
         [](ScreenPicture& p) {
             RunColours(p);
             p.TextWritten("abcdef\r");
             p.CursorMoved(1, 3);
             // The clear includes the cell under the position: "c" at column 3 goes too, and "ab"
             // stays.
             p.RowEndCleared();
         },
         std::string(BLUE_SCREEN) + "\x1b[1;1Hab\x1b[1;3H"},
        {"a line end on the bottom row scrolls",
         [](ScreenPicture& p) {
             RunColours(p);
             // Six lines on five rows: the fifth line end pushes "1" out, and "2" to "6" stand on
             // rows 1 to 5.
             p.TextWritten("1\r\n2\r\n3\r\n4\r\n5\r\n6");
         },
         std::string(BLUE_SCREEN) + "\x1b[1;1H2\x1b[2;1H3\x1b[3;1H4\x1b[4;1H5\x1b[5;1H6\x1b[5;2H"},
        {"a clear drops what stood before",
         [](ScreenPicture& p) {
             RunColours(p);
             p.TextWritten("old");
             // The clear also puts the position back to row 1, column 1, where "new" then starts.
             p.ScreenCleared();
             p.TextWritten("new");
         },
         std::string(BLUE_SCREEN) + "\x1b[1;1Hnew\x1b[1;4H"},
        {"before any clear: the one line written",
         [](ScreenPicture& p) { p.TextWritten("\r\nNeeds 22x48, has 20x40."); },
         "\rNeeds 22x48, has 20x40.\x1b[K"},
        {"before any clear: a shorter line written over it",
         [](ScreenPicture& p) {
             p.TextWritten("\r\nNeeds 22x48, has 20x140.");
             p.RowEndCleared();
             p.TextWritten("\rNeeds 22x48, has 9x40.");
             // Without this, the "0." of the longer line would remain behind the shorter one.
             p.RowEndCleared();
         },
         "\rNeeds 22x48, has 9x40.\x1b[K"},
        {"the terminal's own colours",
         [](ScreenPicture& p) {
             p.SetScreenRows(5);
             p.ScreenCleared();
             p.TextWritten("x");
         },
         "\x1b[0m\x1b[2J\x1b[1;1Hx\x1b[1;2H"},
    };
    for (const PictureCase& c : cases) {
        ScreenPicture picture;
        c.draw(picture);
        EXPECT_EQ(picture.Repaint(), c.repaint) << c.name;
    }
}

TEST(ScreenPictureTest, KeepsNothingBeyondItsSize) {
    ScreenPicture picture;
    picture.SetScreenRows(0);
    picture.ColoursSet(93, 44);
    picture.ScreenCleared();
    picture.CursorMoved(ScreenPicture::MAX_ROWS + 5, ScreenPicture::MAX_COLUMNS + 5);
    picture.TextWritten("far away\r\n");
    picture.RowEndCleared();
    // Neither the text nor a position past the last row is kept; the line end leaves column 1.
    EXPECT_EQ(picture.Repaint(), std::string(BLUE_SCREEN) + "\x1b[134;1H");
}

}  // namespace
