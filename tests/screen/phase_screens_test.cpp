// The screen after each phase of a run, row by row, as the program shows it in a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "tests/screen/screen_steps.h"
#include "tests/screen/screen_texts.h"
#include "tests/terminal/terminal_session.h"

namespace {

// The prompt ends in a blank, after which the answer is echoed. Trimming it lets a test append "
// m" or " t" to get row 18 as it reads once answered: 46 characters of prompt, the blank in column
// 47 and the letter in column 48.
const std::string SOURCE_ROW = Trimmed(SOURCE_PROMPT);

// RunScreen takes the board, then the texts of rows 18, 19, 20 and 22; an empty text stands for a
// blank row. The cursor rests in column 48, where the answer will be echoed.
TEST(PhaseScreenTest, StartScreenHoldsTheEmptyBoardAndTheSourcePrompt) {
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    EXPECT_TRUE(RowsBecome(session, 1, RunScreen(EMPTY_BOARD, SOURCE_PROMPT, "", "", "")));
    EXPECT_EQ(session.Cursor(), (CellPosition{18, 48})) << session.Dump();
}

// Manual data has no difficulty to choose, so the speed question follows on row 19. With a test
// puzzle the difficulty takes row 19 and the speed moves down to row 20.
TEST(PhaseScreenTest, MenuWithManualData) {
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    ASSERT_TRUE(TypeKey(session, "m"));
    ASSERT_TRUE(session.WaitForRow(19, SPEED_PROMPT)) << session.Dump();
    EXPECT_TRUE(
        RowsBecome(session, 1, RunScreen(EMPTY_BOARD, SOURCE_ROW + " m", SPEED_PROMPT, "", "")));
    // The speed answer is awaited right behind the prompt's trailing blank.
    EXPECT_EQ(session.Cursor(), (CellPosition{19, 39})) << session.Dump();
}

// The letter is the key typed, the echo expected on row 19 and the end of the test's name. The
// view does not own its text, so the puzzle must outlive the case, as string literals do.
struct DifficultyCase {
    const char* letter;
    std::string_view puzzle;
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const DifficultyCase& c, std::ostream* out) { *out << "difficulty " << c.letter; }

class MenuWithTestDataTest : public testing::TestWithParam<DifficultyCase> {};

TEST_P(MenuWithTestDataTest, ShowsTheChosenPuzzleWhileTheSpeedIsAsked) {
    const DifficultyCase& c = GetParam();
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    ASSERT_TRUE(TypeKey(session, "t"));
    ASSERT_TRUE(session.WaitForRow(19, DIFFICULTY_PROMPT)) << session.Dump();
    // The board must still be empty here: the puzzle is drawn only after the difficulty is
    // answered, not when "t" is.
    EXPECT_TRUE(RowsBecome(session, 1,
                           RunScreen(EMPTY_BOARD, SOURCE_ROW + " t", DIFFICULTY_PROMPT, "", "")));
    EXPECT_EQ(session.Cursor(), (CellPosition{19, 41})) << session.Dump();

    ASSERT_TRUE(TypeKey(session, c.letter));
    ASSERT_TRUE(session.WaitForRow(20, SPEED_PROMPT)) << "difficulty " << c.letter << "\n"
                                                      << session.Dump();
    EXPECT_TRUE(
        RowsBecome(session, 1,
                   RunScreen(c.puzzle, SOURCE_ROW + " t",
                             Trimmed(DIFFICULTY_PROMPT) + " " + c.letter, SPEED_PROMPT, "")))
        << "difficulty " << c.letter;
    EXPECT_EQ(session.Cursor(), (CellPosition{20, 39})) << "difficulty " << c.letter;
}

// A puzzle is 81 characters in reading order, with 0 for a blank cell. The two literals of "h" are
// joined by the compiler: 63 characters for rows 1 to 7 and 18 for rows 8 and 9.
INSTANTIATE_TEST_SUITE_P(
    EachDifficulty, MenuWithTestDataTest,
    testing::Values(DifficultyCase{"e", EASY_PUZZLE}, DifficultyCase{"d", DIFFICULT_PUZZLE},
                    DifficultyCase{"h",
                                   "200001000030094060005000300090100000000500020007029004050063040"
                                   "800000007000200000"},
                    DifficultyCase{"x", XTREME_PUZZLE}),
    [](const testing::TestParamInfo<DifficultyCase>& named) {
        // gtest wants unique names of letters, digits and underscores, so a new case needs a
        // letter not used yet.
        return std::string("Letter_") + named.param.letter;
    });

TEST(PhaseScreenTest, WorkingScreenDuringManualEntryHoldsOnlyTheBoard) {
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    ASSERT_TRUE(TypeKey(session, "m"));
    ASSERT_TRUE(session.WaitForRow(19, SPEED_PROMPT)) << session.Dump();
    ASSERT_TRUE(TypeKey(session, "e"));
    std::string cells(EMPTY_BOARD);
    // The '>' marks the cell that waits for a digit, at first row 1, column 1. It is part of the
    // expected board, so comparing with the plain empty board would fail.
    cells[0] = '>';
    ASSERT_TRUE(WaitForBoard(session, cells));
    EXPECT_TRUE(RowsBecome(session, 1, RunScreen(cells, "", "", "", "")));
}

TEST(PhaseScreenTest, WorkingScreenDuringTheSearchHoldsOnlyTheBoard) {
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    ASSERT_TRUE(TypeKey(session, "t"));
    ASSERT_TRUE(TypeKey(session, "x"));
    ASSERT_TRUE(session.WaitForRow(20, SPEED_PROMPT)) << session.Dump();
    ASSERT_TRUE(TypeKey(session, "f"));
    // Wait until the search has placed digits beyond the givens of row 1.
    const std::string puzzleRow1 = BoardRowLine(XTREME_PUZZLE.substr(0, 9));
    // Both conditions are needed: a blank row 18 shows that the menu's answers are gone, and a
    // changed row 5, the first row of the board, shows that digits have been placed.
    ASSERT_TRUE(session.WaitUntil([&] {
        return session.Row(18).empty() && session.Row(5) != puzzleRow1;
    })) << session.Dump();
    // The digits change while the search runs, so only the four rows above the board, which no
    // placement touches, are compared.
    const auto frame = BoardFrame(XTREME_PUZZLE);
    EXPECT_TRUE(RowsBecome(session, 1, {frame.begin(), frame.begin() + 4}));
    // These are rows 17 to 30, the last of the screen. The result message would stand on row 18,
    // so this holds only while the search is still going.
    EXPECT_TRUE(RowsBecome(session, 17, std::vector<std::string>(14, "")));
}

TEST(PhaseScreenTest, ResultSolvedThenTheRunAgainPrompt) {
    TerminalSession session;
    ASSERT_TRUE(SolveTestPuzzle(session, "e", EASY_SOLUTION));
    EXPECT_TRUE(
        RowsBecome(session, 1, RunScreen(EASY_SOLUTION, SOLVED_MESSAGE, "", HARD_COPY_PROMPT, "")));
    EXPECT_EQ(session.Cursor(), (CellPosition{20, 33})) << session.Dump();

    ASSERT_TRUE(TypeKey(session, "n"));
    ASSERT_TRUE(session.WaitForRow(22, RUN_AGAIN_PROMPT)) << session.Dump();
    // Row 20 is expected without an "n" behind it: unlike the source and difficulty answers, the
    // hard-copy answer is not echoed.
    EXPECT_TRUE(RowsBecome(
        session, 1,
        RunScreen(EASY_SOLUTION, SOLVED_MESSAGE, "", HARD_COPY_PROMPT, RUN_AGAIN_PROMPT)));
    EXPECT_EQ(session.Cursor(), (CellPosition{22, 22})) << session.Dump();
}

// An unsolvable board gets no hard-copy question, so the run-again prompt stands on row 20 instead
// of row 22.
TEST(PhaseScreenTest, ResultUnsolvableShowsTheBoardAsEntered) {
    TerminalSession session;
    ASSERT_TRUE(EnterManualBoard(session, UNSOLVABLE_BOARD));
    ASSERT_TRUE(session.WaitForRow(20, RUN_AGAIN_PROMPT)) << session.Dump();
    EXPECT_TRUE(RowsBecome(
        session, 1, RunScreen(UNSOLVABLE_BOARD, UNSOLVABLE_MESSAGE, "", RUN_AGAIN_PROMPT, "")));
    EXPECT_EQ(session.Cursor(), (CellPosition{20, 22})) << session.Dump();
}

TEST(PhaseScreenTest, ExtraFastAnswersAMistypedBoardAtOnce) {
    // Rows 1 to 4 end in 5, 6, 7 and 8, row 7 has a 9 in column 7 and row 9 starts 1 2 3 4:
    // no digit is left for the last cell, which a search in reading order reaches last.
    const std::string mistyped = "000000005000000006000000007000000008" + std::string(18, '0') +
                                 "000000900" + "000000000" + "123400000";
    TerminalSession session;
    ASSERT_TRUE(EnterManualBoard(session, mistyped));
    // The short limit is what this test checks. Column 9 rules out 5 to 8 for the last cell, row 9
    // rules out 1 to 4 and the 9 in row 7 shares its box, so the board can be refused without
    // trying fillings of the cells before it.
    ASSERT_TRUE(session.WaitForRow(20, RUN_AGAIN_PROMPT, std::chrono::seconds(2)))
        << session.Dump();
    EXPECT_TRUE(
        RowsBecome(session, 1, RunScreen(mistyped, UNSOLVABLE_MESSAGE, "", RUN_AGAIN_PROMPT, "")));
    EXPECT_EQ(session.Cursor(), (CellPosition{20, 22})) << session.Dump();
}

TEST(PhaseScreenTest, HelpScreenThenAnyKeyStartsAFreshRun) {
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    ASSERT_TRUE(TypeKey(session, "h"));
    const auto help = HelpRows();
    std::vector<std::string> rows(help.begin(), help.end());
    // Padding with empty strings up to the screen's 30 rows makes the comparison also demand that
    // nothing stands below the help text.
    rows.resize(30);
    // Index 27 is row 28, because screen rows count from 1.
    ASSERT_TRUE(session.WaitForRow(28, help[27])) << session.Dump();
    EXPECT_TRUE(RowsBecome(session, 1, rows));
    EXPECT_EQ(session.Cursor(), (CellPosition{29, 1})) << session.Dump();

    // "x" leaves help like any other key; it does not end the program here.
    ASSERT_TRUE(TypeKey(session, "x"));
    ASSERT_TRUE(ReachesSourcePrompt(session));
    EXPECT_TRUE(RowsBecome(session, 1, RunScreen(EMPTY_BOARD, SOURCE_PROMPT, "", "", "")));
    // A wait of zero only asks whether the program has ended by now; false means that it is still
    // running.
    EXPECT_FALSE(session.WaitForExit(std::chrono::milliseconds(0)));
}

}  // namespace
