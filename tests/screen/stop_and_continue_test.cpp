// A job stopped from outside and brought back with fg: the shell has the terminal meanwhile,
// and the program takes it back as it left it.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/screen/screen_steps.h"
#include "tests/screen/screen_texts.h"
#include "tests/terminal/terminal_session.h"

namespace {

constexpr int YELLOW = 11;  // bright yellow, SGR 93
constexpr int BLUE = 4;     // blue, SGR 44

// What a shell writes while the job is stopped: the end of its prompt's colours, its cursor
// shown, the job's notice, and the fg command with the job's name.
constexpr std::string_view SHELL_LINES =
    "\x1b[0m\x1b[?25h\r\n[1]+  Stopped      cellarithmics\r\n$ fg\r\ncellarithmics\r\n";

struct StopCase {
    const char* name;
    std::function<testing::AssertionResult(TerminalSession&)> reach;
    int stopSignal;
    // The last row the program has drawn on where it is stopped; the rows below are the shell's.
    int lastProgramRow;
    // What the continued program must do next, as before the stop.
    std::function<testing::AssertionResult(TerminalSession&)> carryOn;
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

// The answer "t" is taken at once without Enter and not echoed by the terminal: the program's
// own echo stands alone at column 48, and the next prompt follows on row 19, in its colours.
testing::AssertionResult TakesTheSourceAnswerWhereItLeftOff(TerminalSession& session) {
    session.Type("t");
    const std::string prompt = Trimmed(DIFFICULTY_PROMPT);
    const CellPosition afterPrompt{19, static_cast<int>(DIFFICULTY_PROMPT.size()) + 1};
    if (!session.WaitUntil(
            [&] { return session.Row(19) == prompt && session.Cursor() == afterPrompt; })) {
        return testing::AssertionFailure() << "no difficulty prompt on row 19 after \"t\":\n"
                                           << session.Dump();
    }
    if (session.Row(18) != Trimmed(SOURCE_PROMPT) + " t") {
        return testing::AssertionFailure() << "row 18 does not end in one \"t\":\n"
                                           << session.Dump();
    }
    if (session.Foreground(19, 2) != YELLOW || session.Background(19, 2) != BLUE) {
        return testing::AssertionFailure()
               << "the prompt is drawn in colours " << session.Foreground(19, 2) << " on "
               << session.Background(19, 2) << " instead of yellow on blue";
    }
    return testing::AssertionSuccess();
}

// The search draws on in its colours, and "x" ends it at once.
testing::AssertionResult SearchesOnUntilX(TerminalSession& session) {
    const std::string screen = session.ScreenText();
    if (!session.WaitUntil([&] { return session.ScreenText() != screen; })) {
        return testing::AssertionFailure() << "the search does not go on:\n" << session.Dump();
    }
    // Each drawing starts with the title, so the title has been drawn again by now.
    for (const CellPosition cell : {CellPosition{1, 7}, CellPosition{5, 6}}) {
        if (session.Foreground(cell.row, cell.column) != YELLOW ||
            session.Background(cell.row, cell.column) != BLUE) {
            return testing::AssertionFailure()
                   << "row " << cell.row << ", column " << cell.column << " is drawn in colours "
                   << session.Foreground(cell.row, cell.column) << " on "
                   << session.Background(cell.row, cell.column) << " instead of yellow on blue";
        }
    }
    session.Type("x");
    testing::AssertionResult ended = EndsWith(session, 0, 0);
    if (ended) ended = LeftTerminalAsFound(session);
    return ended;
}

testing::AssertionResult AtSourcePrompt(TerminalSession& session) {
    testing::AssertionResult step = ReachesSourcePrompt(session);
    if (step && !session.Settle()) step = testing::AssertionFailure() << "never quiet";
    return step;
}

testing::AssertionResult InFastSearch(TerminalSession& session) {
    return ReachXtremeSearch(session, "f");
}

const std::vector<StopCase> STOP_CASES = {
    {"Sigtstp_AtSourcePrompt", AtSourcePrompt, SIGTSTP, 18, TakesTheSourceAnswerWhereItLeftOff},
    {"Sigstop_AtSourcePrompt", AtSourcePrompt, SIGSTOP, 18, TakesTheSourceAnswerWhereItLeftOff},
    {"Sigtstp_InFastSearch", InFastSearch, SIGTSTP, 17, SearchesOnUntilX},
    {"Sigstop_InFastSearch", InFastSearch, SIGSTOP, 17, SearchesOnUntilX},
};

class StopAndContinueTest : public testing::TestWithParam<StopCase> {};

TEST_P(StopAndContinueTest, TheShellHasTheTerminalWhileStoppedAndTheProgramGetsItBack) {
    const StopCase& c = GetParam();
    LaunchOptions options;
    options.asShellJob = true;
    TerminalSession session(options);
    ASSERT_TRUE(c.reach(session)) << c.name;
    const termios programModes = session.CurrentModes();
    ::kill(session.Pid(), c.stopSignal);
    ASSERT_TRUE(session.WaitForStop()) << c.name << ": the program was not stopped";
    if (c.stopSignal == SIGTSTP) {
        // A stop that can be caught gives the terminal back first, as an ending does.
        EXPECT_TRUE(LeftTerminalAsFound(session)) << c.name;
    }

    session.ActAsShell(session.ModesAtStart(), SHELL_LINES);
    ::kill(session.Pid(), SIGCONT);
    EXPECT_TRUE(session.WaitUntil([&] {
        return ModeDifferences(programModes, session.CurrentModes()).empty();
    })) << c.name
        << ": the program's modes are not back: "
        << ModeDifferences(programModes, session.CurrentModes());
    EXPECT_TRUE(session.WaitUntil([&] { return !session.CursorVisible(); }))
        << c.name << ": the cursor stays visible";
    // What the shell wrote below the program's drawing is gone again.
    EXPECT_TRUE(session.WaitUntil([&] { return session.LastRowWithText() <= c.lastProgramRow; }))
        << c.name << ": the shell's lines stay:\n"
        << session.Dump();
    EXPECT_TRUE(c.carryOn(session)) << c.name;
}

// What a shell writes once a job stopped from outside is continued from outside: the job's
// notice and its prompt, as it holds the terminal while the job runs in the background.
constexpr std::string_view SHELL_LINES_IN_BACKGROUND =
    "\x1b[0m\x1b[?25h\r\n[1]+  Stopped      cellarithmics\r\n$ ";

// Stops the program from outside and continues it from outside, with the shell taking the
// terminal in between: the program then runs in the background, the shell's modes on the
// terminal.
testing::AssertionResult StopAndContinueInTheBackground(TerminalSession& session) {
    ::kill(session.Pid(), SIGSTOP);
    if (!session.WaitForStop()) return testing::AssertionFailure() << "the program did not stop";
    session.ShellTakesTerminal();
    session.ActAsShell(session.ModesAtStart(), SHELL_LINES_IN_BACKGROUND);
    ::kill(session.Pid(), SIGCONT);
    return testing::AssertionSuccess();
}

// The program is the foreground job again and has taken the terminal as it left it: its modes,
// a hidden cursor, and its screen drawn again without the shell's lines.
testing::AssertionResult TookTheTerminalAgain(TerminalSession& session, const termios& modes,
                                              int lastProgramRow) {
    if (!session.WaitUntil(
            [&] { return ModeDifferences(modes, session.CurrentModes()).empty(); })) {
        return testing::AssertionFailure() << "the program's modes are not back: "
                                           << ModeDifferences(modes, session.CurrentModes());
    }
    if (!session.WaitUntil([&] { return !session.CursorVisible(); })) {
        return testing::AssertionFailure() << "the cursor stays visible";
    }
    if (!session.WaitUntil([&] { return session.LastRowWithText() <= lastProgramRow; })) {
        return testing::AssertionFailure() << "the shell's lines stay:\n" << session.Dump();
    }
    return testing::AssertionSuccess();
}

class BroughtBackWithoutASignalTest : public testing::TestWithParam<StopCase> {};

// A shell's fg sends no signal to a job that runs in the background: the program finds itself
// in the foreground at its next poll, or at its next look while it waits for a key.
TEST_P(BroughtBackWithoutASignalTest, TheProgramTakesTheTerminalAgainOnceItIsInTheForeground) {
    const StopCase& c = GetParam();
    LaunchOptions options;
    options.asShellJob = true;
    TerminalSession session(options);
    ASSERT_TRUE(c.reach(session)) << c.name;
    const termios programModes = session.CurrentModes();
    ASSERT_TRUE(StopAndContinueInTheBackground(session)) << c.name;

    // In the background the terminal's modes are the shell's to keep.
    session.WaitUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(ModeDifferences(session.ModesAtStart(), session.CurrentModes()), "")
        << c.name << ": the program changed the modes from the background";
    EXPECT_FALSE(session.WaitForExit(std::chrono::milliseconds(0))) << c.name;

    session.ShellGivesTerminalToJob();
    EXPECT_TRUE(TookTheTerminalAgain(session, programModes, c.lastProgramRow)) << c.name;
    EXPECT_TRUE(c.carryOn(session)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Places, BroughtBackWithoutASignalTest,
                         testing::Values(STOP_CASES[1], STOP_CASES[3]),
                         [](const testing::TestParamInfo<StopCase>& named) {
                             return std::string(named.param.name);
                         });

// A key typed for the shell while the program runs in the background is the shell's: the
// program does not read it there, which would stop it, and finds no end of its input in a key
// the shell took meanwhile once it is brought back.
TEST(BroughtBackWithoutASignalTest, AKeyTypedForTheShellInTheMeanwhileIsTheShells) {
    LaunchOptions options;
    options.asShellJob = true;
    TerminalSession session(options);
    ASSERT_TRUE(AtSourcePrompt(session));
    const termios programModes = session.CurrentModes();
    ASSERT_TRUE(StopAndContinueInTheBackground(session));

    session.Type("e\r");
    const bool stopped = session.WaitForStop(std::chrono::milliseconds(300));
    EXPECT_FALSE(stopped) << "the program read the shell's key from the background";
    EXPECT_EQ(session.ReadAsShell(), "e\n") << "the shell did not get its key";

    // fg: the terminal back to the job, and a continue for a stopped one.
    session.ShellGivesTerminalToJob();
    if (stopped) ::kill(session.Pid(), SIGCONT);
    const std::optional<int> ended = session.WaitForExit(std::chrono::milliseconds(300));
    ASSERT_FALSE(ended) << "the program ended with wait status " << *ended;
    EXPECT_TRUE(TookTheTerminalAgain(session, programModes, 18));
    EXPECT_TRUE(TakesTheSourceAnswerWhereItLeftOff(session));
}

// Without a shell that could continue it, the kernel drops the stop; the program goes on with
// the terminal as it was, though its handler gave the terminal back first.
TEST(StopTest, AStopThatTheKernelDropsLeavesTheProgramRunningWithItsTerminal) {
    TerminalSession session;
    ASSERT_TRUE(AtSourcePrompt(session));
    const termios programModes = session.CurrentModes();
    ::kill(session.Pid(), SIGTSTP);
    EXPECT_FALSE(session.WaitForStop(std::chrono::milliseconds(300))) << "the program stopped";
    EXPECT_TRUE(session.WaitUntil([&] {
        return ModeDifferences(programModes, session.CurrentModes()).empty();
    })) << "the program's modes are gone: "
        << ModeDifferences(programModes, session.CurrentModes());
    EXPECT_FALSE(session.CursorVisible());
    EXPECT_TRUE(TakesTheSourceAnswerWhereItLeftOff(session));
}

INSTANTIATE_TEST_SUITE_P(Places, StopAndContinueTest, testing::ValuesIn(STOP_CASES),
                         [](const testing::TestParamInfo<StopCase>& named) {
                             return std::string(named.param.name);
                         });

}  // namespace
