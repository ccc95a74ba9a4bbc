// The whole screen drawn again: after a stop during which the shell cleared the screen, and
// after the window was too small, with only the notice shown while it is small.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/screen/screen_steps.h"
#include "tests/screen/screen_texts.h"
#include "tests/terminal/terminal_session.h"

namespace {

using std::chrono::milliseconds;

// Palette indexes, not SGR codes: SGR 93 is bright yellow, index 8 + 3 = 11, and SGR 44 sets a
// background of index 4.
constexpr int YELLOW = 11;
constexpr int BLUE = 4;
constexpr int WHITE = 15;

// What a shell may do while the job is stopped: its colours, a cleared screen, its prompt.
constexpr std::string_view CLEARING_SHELL = "\x1b[0m\x1b[?25h\x1b[H\x1b[2J$ clear\r\n$ fg\r\n";

// Trimmed so that an answer can be joined on with exactly one blank, as in SOURCE_ROW + " t".
const std::string SOURCE_ROW = Trimmed(SOURCE_PROMPT);

// One place in the program where it is stopped. The arguments are given at launch, then `reach`
// brings the fresh session to that place. `name` becomes part of the gtest name, so it must be
// unique and hold only letters, digits and underscores.
struct RedrawCase {
    const char* name;
    std::vector<std::string> arguments;
    std::function<testing::AssertionResult(TerminalSession&)> reach;
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it a failure
// would show the struct as raw bytes.
void PrintTo(const RedrawCase& c, std::ostream* out) { *out << c.name; }

// Each key is typed only while the steps before it worked, so the result returned is that of the
// first step that failed.
testing::AssertionResult AtTheSpeedPromptWithTestData(TerminalSession& session) {
    testing::AssertionResult step = ReachesSourcePrompt(session);
    if (step) step = TypeKey(session, "t");
    if (step) step = TypeKey(session, "e");
    if (step && !session.WaitForRow(20, SPEED_PROMPT)) {
        step = testing::AssertionFailure() << "no speed prompt:\n" << session.Dump();
    }
    return step;
}

// Stops with three digits typed, so the redraw has to bring back a board that is only partly
// entered.
testing::AssertionResult InManualEntry(TerminalSession& session) {
    testing::AssertionResult step = StartManualEntry(session);
    if (step) step = TypeKeys(session, "123");
    return step;
}

// SolveTestPuzzle ends at the hard-copy prompt on row 20; n answers that one, and the next
// question comes on row 22.
testing::AssertionResult AtTheRunAgainPrompt(TerminalSession& session) {
    testing::AssertionResult step = SolveTestPuzzle(session, "e", EASY_SOLUTION);
    if (step) step = TypeKey(session, "n");
    if (step && !session.WaitForRow(22, RUN_AGAIN_PROMPT)) {
        step = testing::AssertionFailure() << "no run-again prompt:\n" << session.Dump();
    }
    return step;
}

// A paused search with --controls: the board as it stands and the status row.
testing::AssertionResult InAPausedSearch(TerminalSession& session) {
    if (!session.WaitForRow(18, SPEED_PROMPT)) {
        return testing::AssertionFailure() << "no speed prompt:\n" << session.Dump();
    }
    session.Type("f");
    // A prefix match: it also accepts counts such as 30 to 39 or 300, so a poll that comes too
    // late for exactly 3 can still succeed.
    if (!session.WaitUntil([&] { return session.Row(23).starts_with("placements 3"); })) {
        return testing::AssertionFailure() << "no search:\n" << session.Dump();
    }
    session.Type(" ");
    // The status row has to say so before the case is used: the test compares whole screens from
    // before and after the stop, and a search still running would change the board in between.
    if (!session.WaitUntil([&] { return session.Row(23).find("paused") != std::string::npos; })) {
        return testing::AssertionFailure() << "no pause:\n" << session.Dump();
    }
    return testing::AssertionSuccess();
}

const std::vector<RedrawCase> REDRAW_CASES = {
    {"AtTheSpeedPromptWithTestData", {}, AtTheSpeedPromptWithTestData},
    {"InManualEntry", {}, InManualEntry},
    {"AtTheRunAgainPrompt", {}, AtTheRunAgainPrompt},
    {"InAPausedSearch", {"--controls", "--puzzle", std::string(XTREME_PUZZLE)}, InAPausedSearch},
};

// The parameterised tests are registered under Places/RedrawAfterStopTest, so the plain TEST
// further down can use the same suite name with another fixture class.
class RedrawAfterStopTest : public testing::TestWithParam<RedrawCase> {};

TEST_P(RedrawAfterStopTest, AScreenTheShellClearedIsDrawnAgainWhole) {
    const RedrawCase& c = GetParam();
    LaunchOptions options;
    options.asShellJob = true;
    options.arguments = c.arguments;
    TerminalSession session(options);
    ASSERT_TRUE(c.reach(session)) << c.name;
    // The screen and cursor are recorded only once output has gone quiet; a half-drawn screen
    // would be a wrong standard for the redraw.
    ASSERT_TRUE(session.Settle()) << c.name;
    const std::string screen = session.ScreenText();
    const std::string dump = session.Dump();
    const CellPosition cursor = session.Cursor();

    ::kill(session.Pid(), SIGTSTP);
    // The shell may write only after the program has really stopped, or the two outputs could mix.
    ASSERT_TRUE(session.WaitForStop()) << c.name;
    session.ActAsShell(session.ModesAtStart(), CLEARING_SHELL);
    // Guards the comparison below: were the old screen still standing, it would match at once
    // without anything having been drawn again.
    ASSERT_EQ(session.Row(1), "$ clear") << c.name << ": the shell did not clear the screen";
    ::kill(session.Pid(), SIGCONT);

    // Text and cursor are polled together, because a redraw can arrive in pieces and the text may
    // be complete before the cursor is back in its place.
    EXPECT_TRUE(session.WaitUntil([&] {
        return session.ScreenText() == screen && session.Cursor() == cursor;
    })) << c.name
        << ": before the stop\n"
        << dump << "after it\n"
        << session.Dump();
    // CLEARING_SHELL switched the cursor on with ESC[?25h, so it is hidden here only if the
    // program hid it again after continuing.
    EXPECT_FALSE(session.CursorVisible()) << c.name;
    // The colours come back with the characters: the title, a blank row below everything.
    EXPECT_EQ(session.Foreground(1, 7), YELLOW) << c.name;
    EXPECT_EQ(session.Background(1, 7), BLUE) << c.name;
    // Blank cells look alike in ScreenText whatever their colour. The shell reset its colours
    // before clearing, so this cell is blue only if the background was painted again.
    EXPECT_EQ(session.Background(28, 70), BLUE) << c.name << ": a cell the program cleared";
    session.Type("x");
    // Converting to std::string compares the characters, not two pointers. The three other cases
    // expect x to end the program with status 0; at the speed prompt nothing is checked after the
    // key.
    if (c.name != std::string("AtTheSpeedPromptWithTestData")) {
        EXPECT_TRUE(EndsWith(session, 0, 0)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Places, RedrawAfterStopTest, testing::ValuesIn(REDRAW_CASES),
                         [](const testing::TestParamInfo<RedrawCase>& named) {
                             return std::string(named.param.name);
                         });

// Covers what a comparison of texts cannot see: the redraw must give each digit its own colour,
// not paint the whole board in one.
TEST(RedrawAfterStopTest, AGivenDigitIsWhiteAgainAfterTheRedraw) {
    LaunchOptions options;
    options.asShellJob = true;
    options.arguments = {"--controls", "--puzzle", std::string(EASY_PUZZLE)};
    TerminalSession session(options);
    ASSERT_TRUE(session.WaitForRow(18, SPEED_PROMPT)) << session.Dump();
    // Checked before the stop as well, so that a failure afterwards can be put down to the redraw.
    ASSERT_EQ(session.Foreground(5, 10), WHITE);
    ::kill(session.Pid(), SIGTSTP);
    ASSERT_TRUE(session.WaitForStop());
    session.ActAsShell(session.ModesAtStart(), CLEARING_SHELL);
    ::kill(session.Pid(), SIGCONT);
    // The shell wiped row 18, so the prompt can stand there again only because the program drew
    // it.
    ASSERT_TRUE(session.WaitForRow(18, SPEED_PROMPT)) << session.Dump();
    EXPECT_EQ(session.Foreground(5, 10), WHITE) << "the given 4 of Easy";
    EXPECT_EQ(session.Foreground(5, 14), YELLOW) << "a blank beside it";
}

// The notice that a screen of `rows` by `columns` is too small for a run.
std::string Notice(int rows, int columns) {
    // For 15 rows and 40 columns the text ends in "has 15x40.", so a notice left over from an
    // earlier size does not match.
    return "Needs 22x48 (rows x cols), has " + std::to_string(rows) + "x" +
           std::to_string(columns) + ".";
}

testing::AssertionResult ShowsOnlyTheNotice(TerminalSession& session, int rows, int columns) {
    // Both conditions are needed: the first row carries the notice for this size, and no row below
    // it still holds text from the larger screen.
    const bool shown = session.WaitUntil(
        [&] { return session.Row(1) == Notice(rows, columns) && session.LastRowWithText() == 1; });
    if (!shown) return testing::AssertionFailure() << "no notice alone:\n" << session.Dump();
    return testing::AssertionSuccess();
}

TEST(RedrawAfterShrinkTest, ASlowSearchHoldsWhileSmallAndIsDrawnWholeOnceLargeAgain) {
    TerminalSession session;
    ASSERT_TRUE(ReachXtremeSearch(session, "s"));
    session.Resize(15, 40);
    ASSERT_TRUE(ShowsOnlyTheNotice(session, 15, 40));
    // While small the search waits: nothing is drawn over the notice.
    const std::size_t written = session.Output().size();
    // A condition that is never true makes this a plain wait of 400 ms, time enough for a search
    // that had not stopped to add output. Its result is false by design and is ignored.
    session.WaitUntil([] { return false; }, milliseconds(400));
    EXPECT_EQ(session.Output().size(), written) << "the search drew on a small screen";
    // 60 columns are enough but 18 rows are fewer than 22, so the notice must stay and change its
    // numbers.
    session.Resize(18, 60);
    ASSERT_TRUE(ShowsOnlyTheNotice(session, 18, 60)) << "a second size, still too small";

    session.Resize(30, 80);
    // The search has digits on the board by now, so only rows 1, 2 and 16 are compared with the
    // empty frame: they are the same whatever digits the cells hold. Text ending at row 16 rules
    // out remains below the board.
    const auto frame = BoardFrame(EMPTY_BOARD);
    EXPECT_TRUE(session.WaitUntil([&] {
        return session.Row(1) == frame[0] && session.Row(2) == frame[1] &&
               session.Row(16) == frame[15] && session.LastRowWithText() == 16;
    })) << "the board is not drawn whole, or stale rows stand below it:\n"
        << session.Dump();
    // The search goes on, and x ends it.
    const std::string board = session.ScreenText();
    EXPECT_TRUE(session.WaitUntil([&] { return session.ScreenText() != board; })) << session.Dump();
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
    EXPECT_TRUE(LeftTerminalAsFound(session));
}

TEST(RedrawAfterShrinkTest, APromptIsDrawnAgainWithItsAnswersAndTakesItsKeyAfterwards) {
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    ASSERT_TRUE(TypeKey(session, "t"));
    ASSERT_TRUE(session.WaitForRow(19, DIFFICULTY_PROMPT)) << session.Dump();
    // One row short of the 22 needed, with width to spare: the height alone is enough to bring up
    // the notice.
    session.Resize(21, 80);
    ASSERT_TRUE(ShowsOnlyTheNotice(session, 21, 80));
    // Keys while small are dropped, as while waiting for a run.
    session.Type("e");
    // The e has to be taken while the screen is still small. Without this wait the resize could
    // overtake it, and it would then count as an answer to the difficulty prompt.
    ASSERT_TRUE(session.Settle());
    session.Resize(30, 80);
    EXPECT_TRUE(RowsBecome(session, 1,
                           RunScreen(EMPTY_BOARD, SOURCE_ROW + " t", DIFFICULTY_PROMPT, "", "")));
    // The cursor has to be back behind the open question, not merely somewhere on a screen with
    // the right text.
    EXPECT_EQ(session.Cursor(), (CellPosition{19, 41})) << session.Dump();
    ASSERT_TRUE(TypeKey(session, "d"));
    EXPECT_TRUE(session.WaitForRow(20, SPEED_PROMPT)) << session.Dump();
    EXPECT_EQ(session.Row(19), Trimmed(DIFFICULTY_PROMPT) + " d") << "the dropped e chose nothing";
}

// The exception to keys being dropped on a small screen: x is still obeyed, and the terminal modes
// are put back on this way out too.
TEST(RedrawAfterShrinkTest, XWhileSmallEndsTheProgram) {
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    session.Resize(10, 40);
    ASSERT_TRUE(ShowsOnlyTheNotice(session, 10, 40));
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
    EXPECT_EQ(ModeDifferences(session.ModesAtStart(), session.CurrentModes()), "");
}

TEST(RedrawAfterShrinkTest, AJobContinuedWhileSmallShowsTheNoticeAgain) {
    LaunchOptions options;
    options.asShellJob = true;
    TerminalSession session(options);
    ASSERT_TRUE(ReachesSourcePrompt(session));
    session.Resize(20, 60);
    ASSERT_TRUE(ShowsOnlyTheNotice(session, 20, 60));
    ::kill(session.Pid(), SIGTSTP);
    ASSERT_TRUE(session.WaitForStop());
    session.ActAsShell(session.ModesAtStart(), CLEARING_SHELL);
    ::kill(session.Pid(), SIGCONT);
    // The shell's text replaced the notice during the stop, so it can be alone on the screen again
    // only if it was written anew.
    EXPECT_TRUE(ShowsOnlyTheNotice(session, 20, 60)) << "after the stop";
    session.Resize(30, 80);
    // RunScreen describes all 30 rows, so a line left by the shell or by the notice would show up
    // as a difference.
    EXPECT_TRUE(RowsBecome(session, 1, RunScreen(EMPTY_BOARD, SOURCE_PROMPT, "", "", "")));
}

}  // namespace
