// Manual entry as the board rows show it: the entry cursor, refused digits and Backspace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screen/screen_steps.h"
#include "tests/screen/screen_texts.h"
#include "tests/terminal/terminal_session.h"

namespace {

constexpr char DEL = 127;
constexpr char BS = 8;

TEST(ManualEntryScreenTest, AClashingDigitIsRefusedAndTheMarkStays) {
    TerminalSession session;
    ASSERT_TRUE(StartManualEntry(session));
    ASSERT_TRUE(TypeKey(session, "5"));
    EXPECT_TRUE(session.WaitForRow(5, BoardRowLine("5>0000000"))) << session.Dump();

    ASSERT_TRUE(session.Settle());
    const std::size_t written = session.Output().size();
    EXPECT_TRUE(TypeKeyChangingNothing(session, "5")) << "5 again in the same row";
    EXPECT_EQ(session.Output().size(), written) << "a refused digit redraws nothing";

    // The same digit in the same column and in the same box is refused as well.
    ASSERT_TRUE(TypeKeys(session, "12346789"));  // the rest of row 1: 1 2 3 4 6 7 8 9
    EXPECT_TRUE(session.WaitForRow(6, BoardRowLine(">00000000"))) << session.Dump();
    EXPECT_TRUE(TypeKeyChangingNothing(session, "5")) << "5 in column 1";
    EXPECT_TRUE(TypeKeyChangingNothing(session, "2")) << "2 in box 1";
    ASSERT_TRUE(TypeKey(session, "4"));
    EXPECT_TRUE(RowsBecome(session, 5, {BoardRowLine("512346789"), BoardRowLine("4>0000000")}));
}

TEST(ManualEntryScreenTest, KeysThatAreNoDigitsAreIgnoredAndZeroIsABlank) {
    TerminalSession session;
    ASSERT_TRUE(StartManualEntry(session));
    for (const char* key : {"X", "a", " ", "\r", "\x1b[A", "-"}) {
        EXPECT_TRUE(TypeKeyChangingNothing(session, key)) << "key " << KeyName(key);
    }
    // Backspace at the first cell has nowhere to go.
    EXPECT_TRUE(TypeKeyChangingNothing(session, std::string(1, DEL))) << "DEL at row 1, column 1";
    ASSERT_TRUE(TypeKey(session, "0"));
    EXPECT_TRUE(session.WaitForRow(5, BoardRowLine("0>0000000"))) << session.Dump();
}

class BackspaceTest : public testing::TestWithParam<char> {};

TEST_P(BackspaceTest, StepsBackAcrossARowEnd) {
    const std::string backspace(1, GetParam());
    TerminalSession session;
    ASSERT_TRUE(StartManualEntry(session));
    ASSERT_TRUE(TypeKeys(session, "123456789"));
    EXPECT_TRUE(RowsBecome(session, 5, {BoardRowLine("123456789"), BoardRowLine(">00000000")}));

    ASSERT_TRUE(TypeKey(session, backspace));
    EXPECT_TRUE(RowsBecome(session, 5, {BoardRowLine("12345678>"), BoardRowLine("000000000")}));

    // The cell stepped back to takes a new entry as if it had never been filled: 9 again is
    // accepted, and a second step back from row 2 then a 0 makes it a blank.
    ASSERT_TRUE(TypeKey(session, "9"));
    EXPECT_TRUE(RowsBecome(session, 5, {BoardRowLine("123456789"), BoardRowLine(">00000000")}));
    ASSERT_TRUE(TypeKey(session, backspace));
    ASSERT_TRUE(TypeKey(session, "0"));
    EXPECT_TRUE(RowsBecome(session, 5, {BoardRowLine("123456780"), BoardRowLine(">00000000")}));
    ASSERT_TRUE(TypeKey(session, "9"));
    EXPECT_TRUE(RowsBecome(session, 5, {BoardRowLine("123456780"), BoardRowLine("9>0000000")}));
    ASSERT_TRUE(TypeKey(session, backspace));
    ASSERT_TRUE(TypeKey(session, backspace));
    EXPECT_TRUE(RowsBecome(session, 5, {BoardRowLine("12345678>"), BoardRowLine("000000000")}));
}

INSTANTIATE_TEST_SUITE_P(DelAndBs, BackspaceTest, testing::Values(DEL, BS),
                         [](const testing::TestParamInfo<char>& named) {
                             return named.param == DEL ? std::string("Del127") : std::string("Bs8");
                         });

TEST(ManualEntryScreenTest, AnEnteredPuzzleWithCorrectionsSolvesLikeTheBuiltInOne) {
    // Easy typed in by hand, with a blank given to row 1, column 9 and to row 2, column 1 and
    // both taken back: the search must see only Easy's own blank cells.
    TerminalSession session;
    const std::string_view puzzle = EASY_PUZZLE;
    ASSERT_TRUE(StartManualEntry(session));
    ASSERT_TRUE(TypeKeys(session, puzzle.substr(0, 8)));
    ASSERT_TRUE(TypeKeys(session, "00"));  // r1c9 and r2c1 entered as blanks
    ASSERT_TRUE(TypeKey(session, std::string(1, DEL)));
    ASSERT_TRUE(TypeKey(session, std::string(1, BS)));
    EXPECT_TRUE(RowsBecome(session, 5, {BoardRowLine("00400805>"), BoardRowLine("000000000")}));
    ASSERT_TRUE(TypeKeys(session, puzzle.substr(8)));
    ASSERT_TRUE(session.WaitForRow(20, HARD_COPY_PROMPT)) << session.Dump();
    EXPECT_TRUE(
        RowsBecome(session, 1, RunScreen(EASY_SOLUTION, SOLVED_MESSAGE, "", HARD_COPY_PROMPT, "")));
}

TEST(ManualEntryScreenTest, APastedLineWithDotsFillsTheBoardAndSolves) {
    TerminalSession session;
    std::string line(EASY_PUZZLE);
    for (char& cell : line) cell = cell == '0' ? '.' : cell;
    ASSERT_TRUE(StartManualEntry(session));
    session.Type(line + "\r");  // all at once, as a terminal sends a paste
    ASSERT_TRUE(session.WaitForRow(20, HARD_COPY_PROMPT)) << session.Dump();
    EXPECT_TRUE(
        RowsBecome(session, 1, RunScreen(EASY_SOLUTION, SOLVED_MESSAGE, "", HARD_COPY_PROMPT, "")));
}

}  // namespace
