// The panel beside a watched search's board: its steps in pseudo-code, the depth, why, and the
// path the search holds, newest first.
#include "watch/search_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_state.h"
#include "input/test_puzzles.h"
#include "test_support.h"

namespace {

// Easy, with the search holding 6, 9 and 3 in its first three listed cells (row 1, columns
// 1, 2 and 4) and `working` the cell of its last step.
SearchFrame EasyFrame(CellCode working, SearchStep step) {
    std::string cells(TestPuzzles[1]);
    cells.replace(0, 4, "6943");
    SearchFrame frame;
    for (std::size_t index = 0; index < 81; ++index) {
        frame.cells[index] = static_cast<std::uint8_t>(cells[index] - '0');
    }
    frame.working = working;
    frame.step = step;
    return frame;
}

class SearchPanelTest : public ::testing::Test {
protected:
    void SetUp() override { LoadBoard(state, TestPuzzles[1]); }
    ProgramState state;
};

TEST_F(SearchPanelTest, ThePathIsTheListedCellsTheSearchHoldsNewestFirst) {
    const SearchFrame frame = EasyFrame(CellCodeOf(1, 4), SearchStep::PLACED);
    const std::vector<CellCode> path = SearchPath(frame, state.blanks);
    EXPECT_EQ(path, (std::vector<CellCode>{11, 12, 14}));
    const std::vector<std::string> lines = PanelLines(frame, state.blanks, 50);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(PANEL_ROWS));
    EXPECT_EQ(lines[0], "The search, step by step");
    EXPECT_EQ(lines[4], "> 4 place it, on to 1") << "a placement ran line 4";
    EXPECT_EQ(lines[5], "  5 none left: empty it, back to 2");
    EXPECT_EQ(lines[6], "depth 3 of 43");
    EXPECT_EQ(lines[10], "path, newest first");
    EXPECT_EQ(lines[11], "r1c4=3 r1c2=9 r1c1=6");
    EXPECT_EQ(lines[12], "") << "nothing more on the path";
}

TEST_F(SearchPanelTest, ATakeBackMarksItsLineAndSaysWhereTheSearchGoesBack) {
    SearchFrame frame = EasyFrame(CellCodeOf(1, 5), SearchStep::TAKEN_BACK);
    const std::vector<std::string> lines = PanelLines(frame, state.blanks, 50);
    EXPECT_EQ(lines[4], "  4 place it, on to 1");
    EXPECT_EQ(lines[5], "> 5 none left: empty it, back to 2") << "a take-back ran line 5";
    EXPECT_EQ(lines[7], "why row 1, column 5: no digit left, back to row 1,");
    EXPECT_EQ(lines[8], "column 4") << "the reason goes on on the next row";
}

TEST_F(SearchPanelTest, ALongReasonAndPathAreWrappedAndCutToTheirRows) {
    // Every listed cell of Easy holding a digit: more of the path than its rows can show at a
    // narrow width.

    SearchFrame frame;
    for (std::size_t index = 0; index < 81; ++index)
        frame.cells[index] = static_cast<std::uint8_t>(1 + index % 9);
    frame.working = CellCodeOf(9, 9);
    frame.step = SearchStep::PLACED;
    const std::vector<std::string> lines = PanelLines(frame, state.blanks, 20);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(PANEL_ROWS));
    for (const std::string& line : lines) EXPECT_LE(line.size(), 20U) << line;
    EXPECT_EQ(lines[6], "depth 43 of 43");
    EXPECT_EQ(lines[11], "r9c9=9 r9c7=7 r9c6=6") << "the newest choices first, givens left out";
}

TEST(ChoiceTextTest, WritesACellAndItsDigitAsRowColumnAndDigit) {
    EXPECT_EQ(ChoiceText(CellCodeOf(3, 4), 5), "r3c4=5");
    EXPECT_EQ(ChoiceText(CellCodeOf(9, 1), 9), "r9c1=9");
}

}  // namespace
