// --controls in a terminal: pause and one step, the pace ladder, x while paused, the status
// row's counts and reasons, the colours of givens, and the extra row it needs.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "tests/screen/screen_steps.h"
#include "tests/screen/screen_texts.h"
#include "tests/terminal/terminal_session.h"

namespace {

using std::chrono::milliseconds;

// Screen rows and columns are counted from 1 here: board row 1 stands on screen row 5, and its
// first cell in column 6.
constexpr int STATUS_ROW = 23;
// These are palette numbers: the bright foregrounds SGR 90 to 97 are 8 to 15, and the backgrounds
// SGR 40 to 47 are 0 to 7.
constexpr int YELLOW = 11;  // SGR 93
constexpr int WHITE = 15;   // SGR 97
constexpr int BLUE = 4;     // SGR 44

// Difficult with row 7, column 3 made a 1: no solution, though no cell and no unit shows it.
constexpr char EVERY_BRANCH_FAILS_BOARD[] =
    "658000240002680095000254863090005001080020430043000000001000000000162900000030600";
// Easy with row 5, column 3 made a 7: row 6 has no place left for 7.
constexpr char EASY_WITH_A_CHANGED_GIVEN[] =
    "004008057002005003510070084026010370057360000000829060400700832200690705000480090";

LaunchOptions WithControls(const std::string& puzzle) {
    LaunchOptions options;
    options.arguments = {"--controls"};
    // Without a puzzle the program asks for its source, which the tests of manual entry and of the
    // small terminal rely on.
    if (!puzzle.empty()) {
        options.arguments.push_back("--puzzle");
        options.arguments.push_back(puzzle);
    }
    return options;
}

// Waits for the speed question under the given board and answers it.
testing::AssertionResult StartWatching(TerminalSession& session, std::string_view speed) {
    if (!session.WaitForRow(18, SPEED_PROMPT)) {
        return testing::AssertionFailure() << "no speed question:\n" << session.Dump();
    }
    return TypeKey(session, speed);
}

// The number after `name` on the status row; -1 when it shows none.
std::int64_t Count(const TerminalSession& session, const std::string& name) {
    std::smatch match;
    const std::string row = session.Row(STATUS_ROW);
    // A missing status row gives -1, so a wait such as "placements > 20" simply goes on until the
    // row is drawn.
    if (!std::regex_search(row, match, std::regex(name + " (\\d+)"))) return -1;
    return std::stoll(match[1].str());
}

// Looks for `text` anywhere in the row. The unit keeps the paces apart: "pace 10 ms" is not found
// in "pace 100 ms".
bool StatusShows(const TerminalSession& session, const std::string& text) {
    return session.Row(STATUS_ROW).find(text) != std::string::npos;
}

// Reads what the program writes for `length`, and nothing else.
void Watch(TerminalSession& session, milliseconds length) {
    // The condition never holds, so the wait lasts its full length; running out of time is the
    // expected end, and the result is ignored.
    session.WaitUntil([] { return false; }, length);
}

// Pauses a running search, steps it twice, lets it go on, then pauses again and ends it from
// there.
TEST(ControlsScreenTest, SpacePausesWithoutTheProcessorNStepsOnceSpaceGoesOnXEnds) {
    TerminalSession session(WithControls(std::string(XTREME_PUZZLE)));
    ASSERT_TRUE(StartWatching(session, "f"));
    // More than 20 placements show that the search is well under way before the pause.
    ASSERT_TRUE(session.WaitUntil([&] { return Count(session, "placements") > 20; }))
        << session.Dump();

    session.Type(" ");
    ASSERT_TRUE(session.WaitUntil([&] { return StatusShows(session, "paused"); }))
        << session.Dump();
    ASSERT_TRUE(session.Settle());
    // Taken only after the screen has settled, so output still on its way when "paused" appeared
    // is not mistaken for movement later.
    const std::string screen = session.ScreenText();
    const std::int64_t placements = Count(session, "placements");
    const milliseconds cpuBefore = session.CpuTime();
    Watch(session, milliseconds(1000));
    EXPECT_EQ(session.ScreenText(), screen) << "the board, the counts or the time moved";
    // A loop that polled without sleeping would use close to the whole second watched.
    EXPECT_LT(session.CpuTime() - cpuBefore, milliseconds(100)) << "paused, yet busy";

    ASSERT_TRUE(TypeKey(session, "n"));
    EXPECT_TRUE(session.Settle());
    EXPECT_EQ(Count(session, "placements"), placements + 1) << session.Dump();
    EXPECT_TRUE(StatusShows(session, "paused")) << "one step, then paused again";
    ASSERT_TRUE(TypeKey(session, "n"));
    EXPECT_TRUE(session.Settle());
    EXPECT_EQ(Count(session, "placements"), placements + 2) << session.Dump();

    session.Type(" ");
    // The two steps account for only 2 of these placements, so passing 50 shows that the search
    // runs by itself again.
    EXPECT_TRUE(session.WaitUntil([&] {
        return !StatusShows(session, "paused") && Count(session, "placements") > placements + 50;
    })) << "the search does not go on:\n"
        << session.Dump();

    session.Type(" ");
    ASSERT_TRUE(session.WaitUntil([&] { return StatusShows(session, "paused"); }))
        << session.Dump();
    // Typed while paused, so the pause itself must react to x.
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
    EXPECT_TRUE(LeftTerminalAsFound(session));
}

// The time on the status row in milliseconds, as far as its form shows it; -1 when it shows
// none. It stands before the pace, the one other field in milliseconds or seconds.
std::int64_t ShownMilliseconds(const TerminalSession& session) {
    // Group 1 is the whole number, group 3 the tenth if there is one, and group 4 the unit.
    static const std::regex TIME(R"( (\d+)(\.(\d))? (ms|s)( |$))");
    std::smatch match;
    const std::string row = session.Row(STATUS_ROW);
    // The search takes the leftmost match, so with a time on the row the pace after it is not
    // read.
    if (!std::regex_search(row, match, TIME)) return -1;
    const std::int64_t whole = std::stoll(match[1].str());
    if (match[4].str() == "ms") return whole;
    // " 12.3 s" gives 12 * 1000 + 3 * 100 = 12300, and " 5 s" gives 5000.
    return whole * 1000 + (match[3].matched ? std::stoll(match[3].str()) * 100 : 0);
}

// Compares the time shown before and after a pause of two seconds. If the pause were counted, the
// difference would be at least about 2000 ms, well over the limit of 1000.
TEST(ControlsScreenTest, TheTimeShownLeavesOutTheTimePaused) {
    TerminalSession session(WithControls(std::string(XTREME_PUZZLE)));
    ASSERT_TRUE(StartWatching(session, "f"));
    ASSERT_TRUE(session.WaitUntil([&] { return Count(session, "placements") > 20; }))
        << session.Dump();
    session.Type(" ");
    ASSERT_TRUE(session.WaitUntil([&] { return StatusShows(session, "paused"); }))
        << session.Dump();
    ASSERT_TRUE(session.Settle());
    const std::int64_t placements = Count(session, "placements");
    const std::int64_t paused = ShownMilliseconds(session);
    ASSERT_GE(paused, 0) << session.Dump();
    Watch(session, milliseconds(2000));

    session.Type(" ");
    // Waiting for further placements makes sure that the row has been redrawn since the pause, so
    // its time is a new one.
    ASSERT_TRUE(session.WaitUntil([&] {
        return !StatusShows(session, "paused") && Count(session, "placements") > placements + 20;
    })) << session.Dump();
    const std::int64_t running = ShownMilliseconds(session);
    // Twenty placements take a fraction of the two seconds paused, which the time leaves out.
    EXPECT_GE(running, paused) << session.Dump();
    EXPECT_LT(running - paused, 1000) << "the time paused is counted:\n" << session.Dump();
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
}

TEST(ControlsScreenTest, PlusAndMinusStepThePaceBothWays) {
    TerminalSession session(WithControls(std::string(XTREME_PUZZLE)));
    ASSERT_TRUE(StartWatching(session, "s"));
    ASSERT_TRUE(session.WaitUntil([&] { return StatusShows(session, "pace 100 ms"); }))
        << "slow mode starts at 100 ms:\n"
        << session.Dump();
    // There is one press more than there are slower paces. Had it counted as a step, the first +
    // further down would still show 1 s instead of 300 ms.
    for (const char* pace : {"pace 300 ms", "pace 1 s", "pace 1 s"}) {
        session.Type("-");
        EXPECT_TRUE(session.WaitUntil([&] { return StatusShows(session, pace); }))
            << pace << ":\n"
            << session.Dump();
    }
    // A second after each placement: two or three placements in 2.5 s.
    ASSERT_TRUE(session.Settle(milliseconds(100)));
    const std::int64_t slowFrom = Count(session, "placements");
    Watch(session, milliseconds(2500));
    const std::int64_t slowPlaced = Count(session, "placements") - slowFrom;
    // The bounds leave room for where in the one-second rhythm the watch begins and ends.
    EXPECT_GE(slowPlaced, 1);
    EXPECT_LE(slowPlaced, 3) << "at a pace of a second";

    // From 1 s up through every step to no pause at all, again with one press beyond the end.
    for (const char* pace :
         {"pace 300 ms", "pace 100 ms", "pace 30 ms", "pace 10 ms", "pace none", "pace none"}) {
        session.Type("+");
        EXPECT_TRUE(session.WaitUntil([&] { return StatusShows(session, pace); }))
            << pace << ":\n"
            << session.Dump();
    }
    // Counted afresh, as the search went on placing digits while the pace was being changed.
    const std::int64_t fastFrom = Count(session, "placements");
    EXPECT_TRUE(session.WaitUntil([&] { return Count(session, "placements") > fastFrom + 200; },
                                  milliseconds(3000)))
        << "no pause at the pace none:\n"
        << session.Dump();
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
}

// Fixes the exact number of steps the search takes, so a change in its order of cells or digits
// shows up here even if the solution stays the same.
TEST(ControlsScreenTest, TheFinalCountsAreTheStepByStepSearchsOwn) {
    struct Case {
        const char* name;
        std::string puzzle;
        std::string counts;  // the status row up to the time
        std::string_view message;
    };
    // On a solved board, placements less backtracks equals the cells filled: 98 - 55 = 43 for Easy
    // and 391 - 310 = 81 for the empty board. The dead end is found before any digit is placed,
    // yet counts one backtrack.
    const std::vector<Case> cases = {
        {"Easy", std::string(EASY_PUZZLE), "placements 98  backtracks 55  filled 43/43",
         SOLVED_MESSAGE},
        {"Difficult", std::string(DIFFICULT_PUZZLE), "placements 448  backtracks 399  filled 49/49",
         SOLVED_MESSAGE},
        {"the empty board", std::string(EMPTY_BOARD),
         "placements 391  backtracks 310  filled 81/81", SOLVED_MESSAGE},
        {"a quick dead end", UNSOLVABLE_BOARD, "placements 0  backtracks 1  filled 0/72",
         UNSOLVABLE_MESSAGE},
    };
    for (const Case& c : cases) {
        TerminalSession session(WithControls(c.puzzle));
        ASSERT_TRUE(StartWatching(session, "f")) << c.name;
        ASSERT_TRUE(session.WaitUntil([&] { return session.Row(18) == c.message; }))
            << c.name << ":\n"
            << session.Dump();
        ASSERT_TRUE(session.Settle()) << c.name;
        const std::string row = session.Row(STATUS_ROW);
        // The whole row must match: the counts, two spaces, then a time as whole milliseconds or
        // as seconds with one decimal. Whatever follows is accepted if two more spaces set it off.
        EXPECT_TRUE(std::regex_match(row, std::regex(c.counts + "  \\d+( ms|\\.\\d s)(  .*)?")))
            << c.name << ": " << row;
    }
}

// Looks at the colours before the search, during it and after the board is solved, since each
// drawing could lose the difference between givens and placed digits.
TEST(ControlsScreenTest, GivensAreWhiteAndPlacedDigitsYellowOnEveryDrawing) {
    TerminalSession session(WithControls(std::string(EASY_PUZZLE)));
    // Row 1 of Easy: column 3 (screen column 10) holds the given 4, column 1 (screen column 6)
    // is blank until the search places 6 there.
    ASSERT_TRUE(session.WaitForRow(18, SPEED_PROMPT)) << session.Dump();
    EXPECT_EQ(session.Foreground(5, 10), WHITE) << "a given, before the search";
    EXPECT_EQ(session.Background(5, 10), BLUE);
    EXPECT_EQ(session.Foreground(18, 2), YELLOW) << "the prompt";
    // Slow mode leaves 100 ms between placements, time enough to look at the board while the
    // search is still running.
    ASSERT_TRUE(TypeKey(session, "s"));
    ASSERT_TRUE(session.WaitUntil([&] { return session.Row(5).starts_with("    |6 9 4"); }))
        << session.Dump();
    EXPECT_EQ(session.Foreground(5, 10), WHITE) << "a given, during the search";
    EXPECT_EQ(session.Foreground(5, 6), YELLOW) << "a placed digit, during the search";
    EXPECT_EQ(session.Foreground(5, 12), YELLOW) << "a box bar";
    // Three steps from 100 ms, by way of 30 and 10, reach no pause, so the rest of the search does
    // not hold up the test.
    session.Type("+");
    session.Type("+");
    session.Type("+");
    ASSERT_TRUE(session.WaitForRow(20, HARD_COPY_PROMPT)) << session.Dump();
    // Cells stand two columns apart, with a bar before each box: 6, 8 and 10 in the first box,
    // then 13, 15 and 17. The sixth cell, the given 8, is therefore in column 17.
    for (const auto& [column, colour, what] :
         std::vector<std::tuple<int, int, const char*>>{{10, WHITE, "the given 4"},
                                                        {6, YELLOW, "the placed 6"},
                                                        {8, YELLOW, "the placed 9"},
                                                        {17, WHITE, "the given 8"}}) {
        EXPECT_EQ(session.Foreground(5, column), colour) << what << ", solved";
        EXPECT_EQ(session.Background(5, column), BLUE) << what << ", solved";
    }
    EXPECT_EQ(session.Foreground(STATUS_ROW, 1), YELLOW) << "the status row";
}

TEST(ControlsScreenTest, AnUnsolvableBoardIsToldWhy) {
    struct Case {
        const char* name;
        std::string puzzle;
        const char* speed;
        std::string reason;
    };
    // Each board but the last fails in one place that can be named. In the changed Easy, the
    // blanks of row 6 lie in boxes 4 and 6, and both already hold a 7. In the column case, the 1s
    // in rows 1 and 2 bar the only two blanks of column 1. In the box case, the 1 in row 1 bars
    // both blanks of box 1.
    const std::vector<Case> cases = {
        {"a cell that no digit fits", UNSOLVABLE_BOARD, "f", "row 1, column 9: no digit fits"},
        {"a digit with no place in a row", EASY_WITH_A_CHANGED_GIVEN, "f",
         "row 6: no place left for 7"},
        {"a digit with no place in a column",
         "000100000000000100300000000400000000500000000600000000700000000800000000900000000", "e",
         "column 1: no place left for 1"},
        {"a digit with no place in a box", "003010000456000000789000000" + std::string(54, '0'),
         "e", "box 1: no place left for 1"},
        {"a board whose every branch fails", EVERY_BRANCH_FAILS_BOARD, "f", "every branch fails"},
    };
    for (const Case& c : cases) {
        TerminalSession session(WithControls(c.puzzle));
        ASSERT_TRUE(StartWatching(session, c.speed)) << c.name;
        // An unsolved board goes on to the question about another run, on the row where a solved
        // one asks about a hard copy.
        ASSERT_TRUE(session.WaitForRow(20, RUN_AGAIN_PROMPT)) << c.name << ":\n" << session.Dump();
        EXPECT_EQ(session.Row(18), UNSOLVABLE_MESSAGE) << c.name;
        // The reason closes the status row, after the counts, so only the end of the row is
        // compared.
        EXPECT_TRUE(session.WaitUntil([&] { return session.Row(STATUS_ROW).ends_with(c.reason); }))
            << c.name << ": " << session.Row(STATUS_ROW);
    }
}

TEST(ControlsScreenTest, ManualEntryNamesTheKeysAndWhereARefusedDigitStands) {
    TerminalSession session(WithControls(""));
    ASSERT_TRUE(ReachesSourcePrompt(session));
    ASSERT_TRUE(TypeKey(session, "m"));
    ASSERT_TRUE(TypeKey(session, "f"));
    EXPECT_TRUE(
        session.WaitForRow(STATUS_ROW, "1-9 a digit  0 or . a blank  Backspace back  x end"))
        << session.Dump();
    ASSERT_TRUE(TypeKey(session, "5"));
    // The second 5 is meant for column 2 of row 1 and is refused because of the first.
    ASSERT_TRUE(TypeKey(session, "5"));
    EXPECT_TRUE(session.WaitForRow(
        STATUS_ROW, "5 is already in row 1  1-9 a digit  0 or . a blank  Backspace back  x end"))
        << session.Dump();
    EXPECT_EQ(session.Row(5), BoardRowLine("5>0000000")) << "the cursor stays";
    // Eight blanks fill the rest of row 1, so the next digit goes to row 2, column 1. That cell
    // shares both column 1 and box 1 with the first 5, and the message names the column.
    ASSERT_TRUE(TypeKeys(session, "00000000"));
    ASSERT_TRUE(TypeKey(session, "5"));
    EXPECT_TRUE(session.WaitUntil([&] { return StatusShows(session, "5 is already in column 1"); }))
        << session.Dump();
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
    EXPECT_TRUE(LeftTerminalAsFound(session));
}

TEST(ControlsScreenTest, TheSmallTerminalWaitAsksForTheStatusRow) {
    LaunchOptions options = WithControls("");
    // Enough rows for a run without --controls, but one short once the status row is added.
    options.rows = 22;
    TerminalSession session(options);
    ASSERT_TRUE(session.WaitUntil([&] {
        return session.ScreenText().find("Needs 23x48 (rows x cols), has 22x80.") !=
               std::string::npos;
    })) << session.Dump();
    // The new size alone must end the wait, as no key is typed.
    session.Resize(23, 80);
    EXPECT_TRUE(ReachesSourcePrompt(session));
}

}  // namespace
