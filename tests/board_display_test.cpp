/*
 * Checks the exact bytes DrawBoard sends to the console, colour sequences included. A UsingDevice
 * directs the output to a ScriptedDevice, the test fills a ProgramState and draws it, and
 * FrameLines cuts the captured output into lines to compare. Output accumulates in a device, and
 * FrameLines accepts just one frame, so tests that draw several cases give each its own device.
 * Changes made to the board by hand come after LoadBoard, which refills it.
 */
#include "console/board_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "core/program_state.h"
#include "input/test_puzzles.h"
#include "test_support.h"
#include "tests/support/scripted_device.h"

namespace {

// The frame's lines as drawn after the move to row 1, column 1, without their CR LF.
std::vector<std::string> FrameLines(const std::string& output) {
    // The checks in this helper are EXPECT and not ASSERT because ASSERT returns without a value,
    // which a function returning lines cannot do.
    const std::string move = "\x1b[1;1H";
    EXPECT_EQ(output.substr(0, move.size()), move);
    std::vector<std::string> lines;
    std::size_t start = move.size();
    // Each pass moves past the two bytes of CR LF. Text after the last CR LF is not returned as a
    // line; the check on `start` below reports it.
    for (std::size_t end; (end = output.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(output.substr(start, end - start));
    }
    EXPECT_EQ(start, output.size()) << "the frame ends with a line end";
    return lines;
}

// The test framework builds a new fixture for each test, so no output or board carries over.
// `device` must stay declared before `use`, which refers to it: members are built in this order
// and destroyed in reverse.
class BoardDisplayTest : public ::testing::Test {
protected:
    ScriptedDevice device;
    UsingDevice use{device};
    ProgramState state;
};

TEST_F(BoardDisplayTest, TheEmptyBoardFrame) {
    DrawBoard(state);
    const std::vector<std::string> expected = {
        "      CELLARITHMICS v1.3",   "    Watch the search solve", "",
        "    ----------------------", "    |      |      |      |", "    |      |      |      |",
        "    |      |      |      |", "    ----------------------", "    |      |      |      |",
        "    |      |      |      |", "    |      |      |      |", "    ----------------------",
        "    |      |      |      |", "    |      |      |      |", "    |      |      |      |",
        "    ----------------------",
    };
    EXPECT_EQ(FrameLines(device.output()), expected);
    EXPECT_EQ(device.writes(), 1) << "the move and the 133 pieces of a frame go out in one write";
}

TEST_F(BoardDisplayTest, RowsOfDigitsBlanksAndTheCursor) {
    struct Case {
        const char* name;
        std::string digits;  // row 1 of the board
        bool cursorAtFirstCell;
        std::string line;
    };
    const Case cases[] = {
        {"Easy's first row", "004008057", false, "    |    4 |    8 |  5 7 |"},
        {"the cursor on an empty row", "000000000", true, "    |>     |      |      |"},
        {"a full row", "123456789", false, "    |1 2 3 |4 5 6 |7 8 9 |"},
    };
    for (const Case& c : cases) {
        ScriptedDevice screen;
        const UsingDevice useScreen(screen);
        // The 72 zeros fill rows 2 to 9. Loading again for each case also removes the cursor mark
        // that an earlier case put in the first cell.
        LoadBoard(state, c.digits + std::string(72, '0'));
        if (c.cursorAtFirstCell) state.board[1][1] = CURSOR_MARK;
        DrawBoard(state);
        const std::vector<std::string> lines = FrameLines(screen.output());
        ASSERT_EQ(lines.size(), 16u) << c.name;
        // Row 1 is at index 4, after the three heading lines and the top rule.
        EXPECT_EQ(lines[4], c.line) << c.name;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The title is 24 characters wide and the third line is empty. A board row is 26: four
            // spaces, the opening bar, then three groups of six characters, each with its closing
            // bar.
            const std::size_t width = i == 0 ? 24 : (i == 2 ? 0 : 26);
            EXPECT_EQ(lines[i].size(), width) << c.name << ", line " << i + 1;
        }
    }
}

TEST_F(BoardDisplayTest, WithControlsTheGivensStandInBrightWhite) {
    // In these sequences 97 is a bright white and 93 a bright yellow foreground, both on the blue
    // background 44.
    constexpr char WHITE[] = "\x1b[97;44m";
    constexpr char YELLOW[] = "\x1b[93;44m";
    // Row 1 of Easy: 4, 8, 5 and 7 are givens; the search has placed 6 and 9 in front of them.
    LoadBoard(state, "004008057" + std::string(72, '0'));
    // Digits written after LoadBoard count as placed by the search, so they stay yellow; the same
    // digits in the loaded text would be givens and drawn white.
    state.board[1][1] = 6;
    state.board[1][2] = 9;
    state.controls = 1;
    DrawBoard(state);
    const std::string row = FrameLines(device.output())[4];
    // Neighbouring givens share one colour change: white is sent once for "5 7 ", and yellow
    // returns before the bar.
    EXPECT_EQ(row, std::string("    |6 9 ") + WHITE + "4 " + YELLOW + "|    " + WHITE + "8 " +
                       YELLOW + "|  " + WHITE + "5 7 " + YELLOW + "|")
        << "placed digits and bars yellow, givens white";
    EXPECT_GT(device.output().rfind(YELLOW), device.output().rfind(WHITE))
        << "the colours are yellow again afterwards";

    // Without the controls a frame holds no colour at all.
    ScriptedDevice plain;
    const UsingDevice usePlain(plain);
    state.controls = 0;
    DrawBoard(state);
    // Both the white and the yellow sequence begin with these three characters, so one search
    // rules out both; the opening cursor move begins differently and does not match.
    EXPECT_EQ(plain.output().find("\x1b[9"), std::string::npos);
}

TEST_F(BoardDisplayTest, AWatchedSearchsMarksStandOutFromGivensPlacedDigitsAndBlanks) {
    constexpr char WHITE[] = "\x1b[97;44m";
    constexpr char YELLOW[] = "\x1b[93;44m";
    // This swaps the normal pair, giving blue on bright yellow. The two reds below keep the yellow
    // foreground and change just the background.
    constexpr char REVERSED[] = "\x1b[34;103m";
    constexpr char RED[] = "\x1b[93;41m";
    constexpr char BRIGHT_RED[] = "\x1b[93;101m";
    // Row 1: 6 placed, the given 4, then cells the search emptied on its way back.
    LoadBoard(state, "004000000" + std::string(72, '0'));
    state.controls = 1;
    state.board[1][1] = 6;
    struct Case {
        const char* name;
        BoardMarks marks;
        std::string row;
    };
    BoardMarks placed;
    placed.working = CellCodeOf(1, 1);
    // A search going back empties cell 16 and then 15, so 15 is the working cell and 16 the
    // earlier one. `takenBack` is indexed by cell code, and the working cell is flagged in it too;
    // `workingTakenBack` is what tells it from a digit just placed.
    BoardMarks backTwice;
    backTwice.working = CellCodeOf(1, 5);
    backTwice.workingTakenBack = true;
    backTwice.takenBack[static_cast<std::size_t>(CellCodeOf(1, 5))] = true;
    backTwice.takenBack[static_cast<std::size_t>(CellCodeOf(1, 6))] = true;
    const Case cases[] = {
        {"no marks", {}, std::string("    |6   ") + WHITE + "4 " + YELLOW + "|      |      |"},
        {"the placed digit reversed", placed,
         std::string("    |") + REVERSED + "6 " + YELLOW + "  " + WHITE + "4 " + YELLOW +
             "|      |      |"},
        {"the last cell emptied bright red, the one before red", backTwice,
         std::string("    |6   ") + WHITE + "4 " + YELLOW + "|  " + BRIGHT_RED + "  " + RED + "  " +
             YELLOW + "|      |"},
    };
    for (const Case& c : cases) {
        ScriptedDevice drawn;
        const UsingDevice useDrawn(drawn);
        DrawBoard(state, c.marks);
        EXPECT_EQ(FrameLines(drawn.output())[4], c.row) << c.name;
        // Index 5 is row 2, which has no marks: a colour that ran on past row 1 would show up
        // here.
        EXPECT_EQ(FrameLines(drawn.output())[5], "    |      |      |      |") << c.name;
    }
}

TEST_F(BoardDisplayTest, TwoDrawingsOfOneBoardAreIdentical) {
    state.difficulty = 4;
    LoadTestPuzzle(state);
    // LoadTestPuzzle draws the board itself, so `first` already holds one whole frame and the
    // DrawBoard below must append exactly the same bytes.
    const std::string first = device.output();
    DrawBoard(state);
    EXPECT_EQ(device.output(), first + first);
}

}  // namespace
