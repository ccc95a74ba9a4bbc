// --controls in a terminal, steered as a person steers it: keys typed at once, the search's keys
// after it ends, the marks of the working cell and of the cells emptied on the way back, the
// panel's reasons and path, and stepping back through the placements shown. Each screen is
// compared with the search worked out again in the test (reference_search.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/screen/reference_search.h"
#include "tests/screen/screen_steps.h"
#include "tests/screen/screen_texts.h"
#include "tests/terminal/terminal_session.h"

namespace {

using std::chrono::milliseconds;

constexpr int STATUS_ROW = 23;
constexpr int PANEL_COLUMN = 30;
constexpr int PANEL_PATH_ROWS = 5;  // rows 12 to 16
constexpr int BOARD_WIDTH = 26;     // "    |" and three boxes of "d d d |"

// The palette indices libvterm reports for the colours the program sets.
constexpr int RED = 1;         // SGR 41
constexpr int BLUE = 4;        // SGR 34 and 44
constexpr int BRIGHT_RED = 9;  // SGR 101
constexpr int YELLOW = 11;     // SGR 93 and 103
constexpr int WHITE = 15;      // SGR 97

// Difficult with row 7, column 3 made a 1: no solution, though no cell and no unit shows it.
constexpr std::string_view EVERY_BRANCH_FAILS_BOARD =
    "658000240002680095000254863090005001080020430043000000001000000000162900000030600";

// How a test starts the program: a built-in puzzle through the questions (`difficulty` 'e',
// 'd', 'h' or 'x'), or `puzzle` given with --puzzle when `difficulty` is 0.
struct Start {
    std::string_view puzzle;
    char difficulty = 0;
    int columns = 80;
};

Start Given(std::string_view puzzle, int columns = 80) { return {puzzle, 0, columns}; }

LaunchOptions OptionsFor(const Start& start) {
    LaunchOptions options;
    options.columns = start.columns;
    options.arguments = {"--controls"};
    if (start.difficulty == 0) {
        options.arguments.emplace_back("--puzzle");
        options.arguments.emplace_back(start.puzzle);
    }
    return options;
}

// The number after `name` on the status row; -1 when it shows none.
std::int64_t Count(const TerminalSession& session, const std::string& name) {
    std::smatch match;
    const std::string row = session.Row(STATUS_ROW);
    if (!std::regex_search(row, match, std::regex(name + " (\\d+)"))) return -1;
    return std::stoll(match[1].str());
}

bool Paused(const TerminalSession& session) {
    return std::regex_search(session.Row(STATUS_ROW), std::regex("\\bpaused\\b"));
}

std::string Pace(const TerminalSession& session) {
    std::smatch match;
    const std::string row = session.Row(STATUS_ROW);
    if (!std::regex_search(row, match, std::regex("pace (none|\\d+ m?s)"))) return "";
    return match[0].str();
}

// `count` times the key `key`, as one burst; none for a count below 1.
std::string Repeated(char key, std::int64_t count) {
    return std::string(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), key);
}

// Answers the questions before the search with `speed` and waits until the search has placed a
// digit.
testing::AssertionResult StartSearch(TerminalSession& session, const Start& start,
                                     std::string_view speed) {
    if (start.difficulty != 0) {
        testing::AssertionResult step = ReachesSourcePrompt(session);
        if (step) step = TypeKey(session, "t");
        if (step) step = TypeKey(session, std::string(1, start.difficulty));
        if (!step) return step;
    }
    if (!session.WaitForRow(start.difficulty != 0 ? 20 : 18, SPEED_PROMPT)) {
        return testing::AssertionFailure() << "no speed question:\n" << session.Dump();
    }
    session.Type(speed);
    if (!session.WaitUntil([&] { return Count(session, "placements") >= 1; })) {
        return testing::AssertionFailure() << "the search shows no placement:\n" << session.Dump();
    }
    return testing::AssertionSuccess();
}

// Waits until the program is paused and still.
testing::AssertionResult Stilled(TerminalSession& session, std::string_view after) {
    if (!session.WaitUntil([&] { return Paused(session); }) || !session.Settle()) {
        return testing::AssertionFailure() << "not paused after " << after << ":\n"
                                           << session.Dump();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult PauseSearch(TerminalSession& session) {
    session.Type(" ");
    return Stilled(session, "space");
}

// Types `keys` at once while paused and waits until the status row shows `placements` and
// the program is paused and still.
testing::AssertionResult TypeWhilePaused(TerminalSession& session, const std::string& keys,
                                         std::int64_t placements) {
    if (!keys.empty()) session.Type(keys);
    const bool shown = session.WaitUntil(
        [&] { return Count(session, "placements") == placements && Paused(session); },
        milliseconds(30000));
    if (!shown || !session.Settle()) {
        return testing::AssertionFailure()
               << "after \"" << keys << "\" no pause at placement " << placements << ":\n"
               << session.Dump();
    }
    return testing::AssertionSuccess();
}

// From a pause at a placement, shows the placement numbered `placement`: back with b to the
// first one, then on with n, through the placements kept and on into the search.
testing::AssertionResult ShowPlacement(TerminalSession& session, std::int64_t placement) {
    const std::int64_t shown = Count(session, "placements");
    if (shown < 1) return testing::AssertionFailure() << "no placement shown:\n" << session.Dump();
    testing::AssertionResult step = testing::AssertionSuccess();
    if (shown > 1) step = TypeWhilePaused(session, Repeated('b', shown - 1), 1);
    if (step && placement > 1) {
        step = TypeWhilePaused(session, Repeated('n', placement - 1), placement);
    }
    return step;
}

int ScreenRowOf(int cell) { return 5 + cell / 9 + cell / 27; }
int ScreenColumnOf(int cell) { return 6 + 2 * (cell % 9) + cell % 9 / 3; }

// The digit the screen shows in `cell`, 0 for a blank.
int DigitOnScreen(const TerminalSession& session, int cell) {
    const std::string row = session.Row(ScreenRowOf(cell));
    const auto at = static_cast<std::size_t>(ScreenColumnOf(cell) - 1);
    return at < row.size() && row[at] >= '1' && row[at] <= '9' ? row[at] - '0' : 0;
}

// The step of the search the status row's counts name.
std::optional<ReferenceStep> StepShown(const TerminalSession& session, std::string_view puzzle) {
    return StepWithCounts(puzzle, Count(session, "placements"), Count(session, "backtracks"));
}

std::string Named(int cell) {
    return "r" + std::to_string(cell / 9 + 1) + "c" + std::to_string(cell % 9 + 1);
}

// The board of `step` on the screen, each cell in the colours of its marks: the working cell of a
// placement blue on bright yellow, that of a take-back yellow on bright red, the cells emptied
// before it since the last placement yellow on red, the givens white and the rest yellow on
// blue.
testing::AssertionResult ShowsBoardOf(const TerminalSession& session, const ReferenceStep& step,
                                      std::string_view puzzle) {
    testing::AssertionResult result = testing::AssertionSuccess();
    bool failed = false;
    const auto fail = [&]() -> testing::AssertionResult& {
        if (!failed) result = testing::AssertionFailure();
        failed = true;
        return result;
    };
    for (int cell = 0; cell < 81; ++cell) {
        const int digit = step.board[static_cast<std::size_t>(cell)];
        if (DigitOnScreen(session, cell) != digit) {
            fail() << Named(cell) << " shows " << DigitOnScreen(session, cell) << ", not " << digit
                   << "\n";
        }
        int foreground = YELLOW;
        int background = BLUE;
        const char* what = digit == 0 ? "a blank" : "a placed digit";
        if (cell == step.cell) {
            foreground = step.placed ? BLUE : YELLOW;
            background = step.placed ? YELLOW : BRIGHT_RED;
            what = step.placed ? "the working cell" : "the cell just emptied";
        } else if (std::count(step.emptied.begin(), step.emptied.end(), cell) > 0) {
            background = RED;
            what = "a cell emptied before";
        } else if (puzzle[static_cast<std::size_t>(cell)] != '0') {
            foreground = WHITE;
            what = "a given";
        }
        // Both columns of the cell: the digit and the blank after it.
        for (int column = ScreenColumnOf(cell); column <= ScreenColumnOf(cell) + 1; ++column) {
            const int row = ScreenRowOf(cell);
            if (session.Foreground(row, column) != foreground ||
                session.Background(row, column) != background) {
                fail() << Named(cell) << ", " << what << ", at screen column " << column << " is "
                       << session.Foreground(row, column) << " on "
                       << session.Background(row, column) << ", not " << foreground << " on "
                       << background << "\n";
            }
        }
    }
    if (failed) {
        result << "at placements " << step.placements << ", backtracks " << step.backtracks << ":\n"
               << session.Dump();
    }
    return result;
}

std::string PanelRow(const TerminalSession& session, int row) {
    const std::string text = session.Row(row);
    return text.size() >= PANEL_COLUMN ? text.substr(PANEL_COLUMN - 1) : "";
}

// The panel's rows 8 to 10 read as one text, as the panel wraps it after a comma.
std::string PanelWhy(const TerminalSession& session) {
    std::string why;
    for (int row = 8; row <= 10; ++row) {
        const std::string text = PanelRow(session, row);
        if (text.empty()) continue;
        if (!why.empty()) why += ' ';
        why += text;
    }
    return why;
}

// The panel marks the line of pseudo-code that `step` ran and says why it was made.
testing::AssertionResult PanelSaysWhy(const TerminalSession& session, const ReferenceStep& step,
                                      const std::vector<int>& blanks) {
    const std::string placing = step.placed ? "> 4 place it, on to 1" : "  4 place it, on to 1";
    const std::string takingBack =
        step.placed ? "  5 none left: empty it, back to 2" : "> 5 none left: empty it, back to 2";
    const std::string why = "why " + ReasonFor(step, blanks);
    if (PanelRow(session, 5) != placing || PanelRow(session, 6) != takingBack ||
        PanelWhy(session) != why) {
        return testing::AssertionFailure()
               << "at placements " << step.placements << ", backtracks " << step.backtracks
               << " the panel should mark line " << (step.placed ? 4 : 5) << " and say \"" << why
               << "\":\n"
               << session.Dump();
    }
    return testing::AssertionSuccess();
}

// Every rRcC=D on the panel's path rows stands on the board, newest first, along the blank
// cells in reading order from the first; "depth D of N" counts them when they all fit, and N
// the blank cells.
testing::AssertionResult PathStandsOnTheBoard(const TerminalSession& session,
                                              const std::vector<int>& blanks, int columns) {
    std::smatch match;
    const std::string depthRow = PanelRow(session, 7);
    if (!std::regex_match(depthRow, match, std::regex("depth (\\d+) of (\\d+)"))) {
        return testing::AssertionFailure() << "no depth on panel row 7:\n" << session.Dump();
    }
    const auto depth = static_cast<std::size_t>(std::stoul(match[1].str()));
    testing::AssertionResult result = testing::AssertionSuccess();
    bool failed = false;
    const auto fail = [&]() -> testing::AssertionResult& {
        if (!failed) result = testing::AssertionFailure();
        failed = true;
        return result;
    };
    if (std::stoul(match[2].str()) != blanks.size()) fail() << "N is not " << blanks.size() << "\n";
    if (PanelRow(session, 11) != "path, newest first") fail() << "no path heading on row 11\n";
    std::vector<std::string> path;
    for (int row = 12; row < 12 + PANEL_PATH_ROWS; ++row) {
        std::istringstream entries(PanelRow(session, row));
        for (std::string entry; entries >> entry;) path.push_back(entry);
    }
    // Entries of 6 characters and a blank between them on each path row.
    const std::size_t fitting =
        static_cast<std::size_t>(PANEL_PATH_ROWS * ((columns - PANEL_COLUMN + 1) / 7));
    if (path.size() != std::min(depth, fitting)) {
        fail() << path.size() << " entries on the path for a depth of " << depth << "\n";
    }
    if (depth > blanks.size()) return fail() << "depth " << depth << ":\n" << session.Dump();
    for (std::size_t index = 0; index < path.size(); ++index) {
        const int cell = blanks[depth - 1 - index];
        const std::string wanted = Named(cell) + "=" + std::to_string(DigitOnScreen(session, cell));
        if (path[index] != wanted || DigitOnScreen(session, cell) == 0) {
            fail() << "entry " << index + 1 << " is " << path[index] << ", the board has " << wanted
                   << "\n";
        }
    }
    // The search holds no digit in the blank cell after its path.
    if (depth < blanks.size() && DigitOnScreen(session, blanks[depth]) != 0) {
        fail() << Named(blanks[depth]) << " holds a digit beyond the path\n";
    }
    if (failed) result << session.Dump();
    return result;
}

// From a pause at a placement before the take-back `target`, lets the search go on at a pace of
// one second and pauses it while `target` is held; `between` checks each take-back drawn before
// it.
template <typename Check>
testing::AssertionResult PauseAtTakeBack(TerminalSession& session, const ReferenceStep& target,
                                         Check between) {
    testing::AssertionResult step =
        TypeWhilePaused(session, Repeated('n', target.placements - Count(session, "placements")),
                        target.placements);
    if (!step) return step;
    session.Type("-----");
    if (!session.WaitUntil([&] { return Pace(session) == "pace 1 s"; })) {
        return testing::AssertionFailure() << "no pace of 1 s:\n" << session.Dump();
    }
    session.Type(" ");
    for (std::int64_t backtracks = Count(session, "backtracks") + 1;
         backtracks <= target.backtracks; ++backtracks) {
        if (!session.WaitUntil([&] { return Count(session, "backtracks") == backtracks; })) {
            return testing::AssertionFailure() << "no take-back number " << backtracks << ":\n"
                                               << session.Dump();
        }
        if (backtracks < target.backtracks) {
            step = between(backtracks);
            if (!step) return step;
        }
    }
    session.Type(" ");
    step = Stilled(session, "space while a take-back is held");
    if (step && (Count(session, "placements") != target.placements ||
                 Count(session, "backtracks") != target.backtracks)) {
        step = testing::AssertionFailure() << "paused past the take-back held for a second:\n"
                                           << session.Dump();
    }
    return step;
}

TEST(SteeringScreenTest, NTypedSeveralTimesAtOnceTakesAsManyPlacementsAndPausesAgain) {
    const std::string_view puzzle = EASY_PUZZLE;
    TerminalSession session(OptionsFor(Given(puzzle)));
    ASSERT_TRUE(StartSearch(session, Given(puzzle), "s"));
    ASSERT_TRUE(PauseSearch(session));
    // A placement to start from, whichever step the pause came at.
    ASSERT_TRUE(TypeWhilePaused(session, "n", Count(session, "placements") + 1));
    for (const std::string burst : {"nnn", "n", "nnnnn"}) {
        const std::int64_t from = Count(session, "placements");
        session.Type(burst);
        ASSERT_TRUE(session.WaitUntil([&] {
            return Count(session, "placements") == from + static_cast<std::int64_t>(burst.size());
        })) << burst
            << " from placement " << from << ":\n"
            << session.Dump();
        ASSERT_TRUE(session.Settle());
        EXPECT_EQ(Count(session, "placements"), from + static_cast<std::int64_t>(burst.size()))
            << burst << " from placement " << from << ":\n"
            << session.Dump();
        EXPECT_TRUE(Paused(session)) << burst << ":\n" << session.Dump();
        const std::optional<ReferenceStep> step = StepShown(session, puzzle);
        ASSERT_TRUE(step.has_value()) << burst << ": counts the search never has:\n"
                                      << session.Dump();
        EXPECT_TRUE(step->placed) << burst << " paused at a take-back";
        EXPECT_TRUE(ShowsBoardOf(session, *step, puzzle)) << burst;
    }
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
}

TEST(SteeringScreenTest, EachPaceKeyOfABurstTakesAStepInTheOrderTyped) {
    struct Case {
        const char* name;
        const char* speed;
        bool paused;
        std::string burst;
        std::string pace;
    };
    // The ladder: none, 10 ms, 30 ms, 100 ms, 300 ms, 1 s; fast starts at none, slow at 100 ms.
    const std::vector<Case> cases = {
        {"fast, three -", "f", false, "---", "pace 100 ms"},
        {"fast, + at none then two -", "f", false, "+--", "pace 30 ms"},
        {"slow, three -, the last past 1 s", "s", false, "---", "pace 1 s"},
        {"slow, three +", "s", false, "+++", "pace none"},
        {"slow and paused, + + - +", "s", true, "++-+", "pace 10 ms"},
    };
    for (const Case& c : cases) {
        const Start start = Given(XTREME_PUZZLE);
        TerminalSession session(OptionsFor(start));
        ASSERT_TRUE(StartSearch(session, start, c.speed)) << c.name;
        if (c.paused) {
            ASSERT_TRUE(PauseSearch(session)) << c.name;
        }
        const std::int64_t from = Count(session, "placements");
        session.Type(c.burst);
        EXPECT_TRUE(session.WaitUntil([&] { return Pace(session) == c.pace; })) << c.name << ":\n"
                                                                                << session.Dump();
        // What the whole burst leaves stays: no key of it is still to come.
        session.WaitUntil([] { return false; }, milliseconds(500));
        EXPECT_EQ(Pace(session), c.pace) << c.name << ":\n" << session.Dump();
        EXPECT_EQ(Paused(session), c.paused) << c.name << ":\n" << session.Dump();
        if (!c.paused) {
            EXPECT_TRUE(session.WaitUntil([&] { return Count(session, "placements") > from; }))
                << c.name << ": the search stopped:\n"
                << session.Dump();
        }
        session.Type("x");
        EXPECT_TRUE(EndsWith(session, 0, 0)) << c.name;
    }
}

TEST(SteeringScreenTest, XAnywhereInABurstEndsTheProgramAtOnce) {
    struct Case {
        const char* name;
        bool paused;
        std::string burst;
    };
    const std::vector<Case> cases = {
        {"a key, then x, while the search runs", false, "ax"},
        {"pace keys around x, while the search runs", false, "-x+"},
        {"two steps, then x, while paused", true, "nnx"},
        {"space to go on, then x", true, " x"},
        {"a step back, then x", true, "bx"},
    };
    for (const Case& c : cases) {
        const Start start = Given(XTREME_PUZZLE);
        TerminalSession session(OptionsFor(start));
        ASSERT_TRUE(StartSearch(session, start, "f")) << c.name;
        if (c.paused) {
            ASSERT_TRUE(PauseSearch(session)) << c.name;
        }
        const std::string statusBefore = session.Row(STATUS_ROW);
        session.Type(c.burst);
        EXPECT_TRUE(EndsWith(session, 0, 0)) << c.name;
        EXPECT_TRUE(LeftTerminalAsFound(session)) << c.name;
        // Ended before any key of the burst was acted on: no step taken, none shown back.
        if (c.paused) {
            EXPECT_EQ(session.Row(STATUS_ROW), statusBefore) << c.name << ":\n" << session.Dump();
        }
    }
}

TEST(SteeringScreenTest, TheSearchsKeysAnswerNeitherQuestionAfterIt) {
    const Start start = Given(EASY_PUZZLE);
    TerminalSession session(OptionsFor(start));
    ASSERT_TRUE(StartSearch(session, start, "f"));
    // Each burst pauses, steps back, goes on and leaves the pace as it was, typed every 20 ms,
    // about as fast as a person types, until the search ends with the keys still coming.
    auto typed = std::chrono::steady_clock::now();
    const bool ended = session.WaitUntil(
        [&] {
            if (std::chrono::steady_clock::now() - typed >= milliseconds(20)) {
                session.Type("-+ b ");
                typed = std::chrono::steady_clock::now();
            }
            return session.Row(20) == Trimmed(HARD_COPY_PROMPT);
        },
        milliseconds(60000));
    ASSERT_TRUE(ended) << session.Dump();
    ASSERT_TRUE(session.Settle());
    EXPECT_TRUE(RowsAre(session, 17,
                        {"", std::string(SOLVED_MESSAGE), "", Trimmed(HARD_COPY_PROMPT), "", ""}));
    for (const char* key : {"+", " ", "b", "-"}) {
        EXPECT_TRUE(TypeKeyChangingNothing(session, key)) << "at the hard-copy question";
    }
    ASSERT_TRUE(TypeKey(session, "n"));
    ASSERT_TRUE(session.WaitForRow(22, RUN_AGAIN_PROMPT)) << session.Dump();
    for (const char* key : {"+", " ", "b", "-"}) {
        EXPECT_TRUE(TypeKeyChangingNothing(session, key)) << "at the run-again question";
    }
    session.Type("n");
    EXPECT_TRUE(EndsWith(session, 0, 0));
    EXPECT_TRUE(LeftTerminalAsFound(session));
}

TEST(SteeringScreenTest, KeysTypedWithTheSpaceThatEndsTheSearchAnswerNoQuestion) {
    const std::string_view puzzle = EASY_PUZZLE;
    const ReferenceEnd end = SearchEnd(puzzle);
    TerminalSession session(OptionsFor(Given(puzzle)));
    ASSERT_TRUE(StartSearch(session, Given(puzzle), "s"));
    ASSERT_TRUE(PauseSearch(session));
    session.Type("+++");
    ASSERT_TRUE(session.WaitUntil([&] { return Pace(session) == "pace none"; })) << session.Dump();
    ASSERT_TRUE(TypeWhilePaused(
        session, Repeated('n', end.placements - Count(session, "placements")), end.placements));
    // The search's last placement: space ends it, and the n after it is the search's key.
    session.Type(" n");
    ASSERT_TRUE(session.WaitForRow(20, HARD_COPY_PROMPT)) << session.Dump();
    ASSERT_TRUE(session.Settle());
    EXPECT_FALSE(session.WaitForExit(milliseconds(0)));
    EXPECT_TRUE(
        RowsAre(session, 18, {std::string(SOLVED_MESSAGE), "", Trimmed(HARD_COPY_PROMPT), "", ""}))
        << "the n answered the hard-copy question";
    ASSERT_TRUE(TypeKey(session, "n"));
    EXPECT_TRUE(session.WaitForRow(22, RUN_AGAIN_PROMPT)) << session.Dump();
    session.Type("n");
    EXPECT_TRUE(EndsWith(session, 0, 0));
}

TEST(SteeringScreenTest, TheWorkingCellIsReversedGivensWhitePlacedDigitsYellow) {
    const std::string_view puzzle = XTREME_PUZZLE;
    TerminalSession session(OptionsFor(Given(puzzle)));
    ASSERT_TRUE(StartSearch(session, Given(puzzle), "f"));
    ASSERT_TRUE(session.WaitUntil([&] { return Count(session, "placements") > 100; }))
        << session.Dump();
    ASSERT_TRUE(PauseSearch(session));
    // The step the pause came at, a placement or a take-back; the placement after it; and the
    // one before that, shown again.
    const std::int64_t paused = Count(session, "placements");
    for (const auto& [keys, placements] : std::vector<std::pair<std::string, std::int64_t>>{
             {"", paused}, {"n", paused + 1}, {"b", paused}}) {
        ASSERT_TRUE(TypeWhilePaused(session, keys, placements));
        const std::optional<ReferenceStep> step = StepShown(session, puzzle);
        ASSERT_TRUE(step.has_value()) << "after \"" << keys << "\": counts the search never has:\n"
                                      << session.Dump();
        EXPECT_TRUE(ShowsBoardOf(session, *step, puzzle)) << "after \"" << keys << "\"";
    }
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
}

TEST(SteeringScreenTest, CellsEmptiedOnTheWayBackAreRedUntilTheNextPlacement) {
    const std::string_view puzzle = EASY_PUZZLE;
    TerminalSession session(OptionsFor(Given(puzzle)));
    ASSERT_TRUE(StartSearch(session, Given(puzzle), "s"));
    ASSERT_TRUE(PauseSearch(session));
    const std::int64_t from = Count(session, "placements");
    // A run of three take-backs: the last on bright red, the two before it on red.
    const std::optional<ReferenceStep> target = FirstStep(puzzle, [&](const ReferenceStep& step) {
        return !step.placed && step.emptied.size() >= 3 && step.placements > from;
    });
    ASSERT_TRUE(target.has_value());
    const auto between = [&](std::int64_t backtracks) {
        const std::optional<ReferenceStep> step =
            StepWithCounts(puzzle, target->placements, backtracks);
        if (!step) return testing::AssertionFailure() << "no such step";
        session.WaitUntil([&] { return static_cast<bool>(ShowsBoardOf(session, *step, puzzle)); },
                          milliseconds(900));
        return ShowsBoardOf(session, *step, puzzle) << "a take-back on the way, held";
    };
    ASSERT_TRUE(PauseAtTakeBack(session, *target, between));
    EXPECT_TRUE(ShowsBoardOf(session, *target, puzzle)) << "the take-back paused at";

    // The next placement clears the red: only the working cell is marked then.
    ASSERT_TRUE(TypeWhilePaused(session, "+++++n", target->placements + 1));
    const std::optional<ReferenceStep> next =
        StepWithCounts(puzzle, target->placements + 1, target->backtracks);
    ASSERT_TRUE(next.has_value()) << session.Dump();
    EXPECT_TRUE(ShowsBoardOf(session, *next, puzzle)) << "the placement after the take-backs";
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
}

TEST(SteeringScreenTest, ThePanelSaysWhyEachPlacementAndTakeBackWasMade) {
    const std::string_view puzzle = EASY_PUZZLE;
    const ReferenceSearch search(puzzle);
    TerminalSession session(OptionsFor(Given(puzzle, 100)));
    ASSERT_TRUE(StartSearch(session, Given(puzzle, 100), "s"));
    ASSERT_TRUE(PauseSearch(session));
    ASSERT_TRUE(TypeWhilePaused(session, "n", Count(session, "placements") + 1));
    session.Type("+++");
    ASSERT_TRUE(session.WaitUntil([&] { return Pace(session) == "pace none"; })) << session.Dump();

    // Row 1, column 1 of Easy: 1 stands in box 1 (row 3), 2 in column 1 (row 8), so 3 first.
    ASSERT_TRUE(ShowPlacement(session, 1));
    EXPECT_EQ(PanelWhy(session), "why row 1, column 1 = 3: 1 in box 1, 2 in column 1")
        << session.Dump();
    // The first placements, with digits that failed after the first take-backs, and later ones.
    for (const std::int64_t placement : {1, 2, 3, 4, 5, 9, 17, 30, 43}) {
        ASSERT_TRUE(ShowPlacement(session, placement));
        const std::optional<ReferenceStep> step = StepShown(session, puzzle);
        ASSERT_TRUE(step.has_value()) << "placement " << placement << ":\n" << session.Dump();
        EXPECT_TRUE(PanelSaysWhy(session, *step, search.Blanks())) << "placement " << placement;
    }

    const std::int64_t from = Count(session, "placements");
    const std::optional<ReferenceStep> target = FirstStep(puzzle, [&](const ReferenceStep& step) {
        return !step.placed && step.emptied.size() >= 2 && step.placements > from;
    });
    ASSERT_TRUE(target.has_value());
    const auto between = [&](std::int64_t backtracks) {
        const std::optional<ReferenceStep> step =
            StepWithCounts(puzzle, target->placements, backtracks);
        if (!step) return testing::AssertionFailure() << "no such step";
        session.WaitUntil(
            [&] { return static_cast<bool>(PanelSaysWhy(session, *step, search.Blanks())); },
            milliseconds(900));
        return PanelSaysWhy(session, *step, search.Blanks()) << "a take-back on the way, held";
    };
    ASSERT_TRUE(PauseAtTakeBack(session, *target, between));
    EXPECT_TRUE(PanelSaysWhy(session, *target, search.Blanks())) << "the take-back paused at";
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
}

// The status row without its "back N" field and the keys, blanks run together: what tells of
// the frame shown, whichever way the row was fitted to its width.
std::string FrameFields(const TerminalSession& session) {
    std::string row = session.Row(STATUS_ROW);
    row = std::regex_replace(row, std::regex(" +space (go on|pause|n b).*$"), "");
    row = std::regex_replace(row, std::regex(" +back \\d+"), "");
    return std::regex_replace(row, std::regex(" +"), " ");
}

// What the watch shows of a frame: rows 1 to 16, the board's colours and the status row's
// fields but "back N".
struct Shot {
    std::string rows;
    std::string colours;
    std::string status;
    std::int64_t back = 0;
    std::string dump;
};

Shot Take(const TerminalSession& session) {
    Shot shot;
    for (int row = 1; row <= 16; ++row) {
        shot.rows += session.Row(row) + "\n";
        for (int column = 1; column <= BOARD_WIDTH; ++column) {
            shot.colours += std::to_string(session.Foreground(row, column)) + "/" +
                            std::to_string(session.Background(row, column)) + " ";
        }
    }
    shot.status = FrameFields(session);
    shot.back = std::max<std::int64_t>(Count(session, "back"), 0);
    shot.dump = session.Dump();
    return shot;
}

testing::AssertionResult SameFrame(const Shot& got, const Shot& wanted, std::int64_t back) {
    if (got.rows == wanted.rows && got.colours == wanted.colours && got.status == wanted.status &&
        got.back == back) {
        return testing::AssertionSuccess();
    }
    testing::AssertionResult result = testing::AssertionFailure();
    if (got.rows != wanted.rows) result << "rows 1 to 16 differ\n";
    if (got.colours != wanted.colours) result << "the board's colours differ\n";
    if (got.status != wanted.status) {
        result << "status \"" << got.status << "\", not \"" << wanted.status << "\"\n";
    }
    if (got.back != back) result << "back " << got.back << ", not " << back << "\n";
    return result << "shown:\n" << got.dump << "wanted:\n" << wanted.dump;
}

TEST(SteeringScreenTest, BShowsTheFramesBeforeNRetracesThemAndTheSearchKeepsItsCounts) {
    struct Case {
        const char* name;
        Start start;
        std::int64_t placements;  // at the end, as the step-by-step search counts them
        std::int64_t backtracks;
    };
    const std::vector<Case> cases = {
        {"Easy", {EASY_PUZZLE, 'e'}, 98, 55},
        {"Difficult", {DIFFICULT_PUZZLE, 'd'}, 448, 399},
        {"a board whose every branch fails", Given(EVERY_BRANCH_FAILS_BOARD), 381, 382},
    };
    for (const Case& c : cases) {
        const ReferenceEnd end = SearchEnd(c.start.puzzle);
        ASSERT_EQ(end.placements, c.placements) << c.name << ": the reference search";
        ASSERT_EQ(end.backtracks, c.backtracks) << c.name << ": the reference search";
        TerminalSession session(OptionsFor(c.start));
        ASSERT_TRUE(StartSearch(session, c.start, "s")) << c.name;
        ASSERT_TRUE(PauseSearch(session)) << c.name;
        // Stepped at slow mode's pace of 100 ms, held after each placement.
        const std::int64_t first = Count(session, "placements") + 1;
        std::vector<Shot> forward;
        for (std::int64_t placement = first; placement <= first + 3; ++placement) {
            ASSERT_TRUE(TypeWhilePaused(session, "n", placement)) << c.name;
            forward.push_back(Take(session));
        }
        for (std::int64_t back = 1; back <= 3; ++back) {
            ASSERT_TRUE(TypeWhilePaused(session, "b", first + 3 - back)) << c.name;
            EXPECT_TRUE(SameFrame(Take(session), forward[static_cast<std::size_t>(3 - back)], back))
                << c.name << ", b number " << back;
        }
        for (std::int64_t back = 2; back >= 0; --back) {
            ASSERT_TRUE(TypeWhilePaused(session, "n", first + 3 - back)) << c.name;
            EXPECT_TRUE(SameFrame(Take(session), forward[static_cast<std::size_t>(3 - back)], back))
                << c.name << ", n back to " << back;
        }
        // Going on from two placements back shows the later ones again at the pace, a second
        // here, and then the search goes on, at no pace to end soon.
        ASSERT_TRUE(TypeWhilePaused(session, "--bb", first + 1)) << c.name;
        session.Type(" ");
        for (std::int64_t back = 1; back >= 0; --back) {
            const Shot& wanted = forward[static_cast<std::size_t>(3 - back)];
            const auto replayed = [&] {
                const Shot shown = Take(session);
                return Count(session, "placements") == first + 3 - back && shown.back == back &&
                       !Paused(session) && shown.rows == wanted.rows &&
                       shown.colours == wanted.colours;
            };
            EXPECT_TRUE(session.WaitUntil(replayed))
                << c.name << ": placement " << first + 3 - back << " not shown again:\n"
                << session.Dump() << "wanted:\n"
                << wanted.dump;
        }
        session.Type("+++++");
        const std::string message(end.solved ? SOLVED_MESSAGE : UNSOLVABLE_MESSAGE);
        ASSERT_TRUE(
            session.WaitUntil([&] { return session.Row(18) == message; }, milliseconds(60000)))
            << c.name << ":\n"
            << session.Dump();
        ASSERT_TRUE(session.Settle()) << c.name;
        EXPECT_TRUE(
            std::regex_search(session.Row(STATUS_ROW),
                              std::regex("^placements " + std::to_string(end.placements) +
                                         " +backtracks " + std::to_string(end.backtracks) + " ")))
            << c.name << ": " << session.Row(STATUS_ROW);
        for (int cell = 0; cell < 81; ++cell) {
            EXPECT_EQ(DigitOnScreen(session, cell), end.board[static_cast<std::size_t>(cell)])
                << c.name << ": " << Named(cell) << " at the end:\n"
                << session.Dump();
        }
    }
}

TEST(SteeringScreenTest, BGoesBackTenThousandPlacements) {
    const std::string_view puzzle = XTREME_PUZZLE;
    TerminalSession session(OptionsFor(Given(puzzle)));
    ASSERT_TRUE(StartSearch(session, Given(puzzle), "f"));
    // About 20,000 steps drawn, slow under the sanitizers.
    ASSERT_TRUE(session.WaitUntil([&] { return Count(session, "placements") > 10001; },
                                  milliseconds(90000)))
        << session.Dump();
    ASSERT_TRUE(PauseSearch(session));
    ASSERT_TRUE(TypeWhilePaused(session, "n", Count(session, "placements") + 1));
    const std::int64_t own = Count(session, "placements");
    // Ten thousand b at once, each drawn.
    ASSERT_TRUE(TypeWhilePaused(session, Repeated('b', 10000), own - 10000));
    EXPECT_EQ(Count(session, "back"), 10000) << session.Dump();
    const std::optional<ReferenceStep> step = StepShown(session, puzzle);
    ASSERT_TRUE(step.has_value()) << session.Dump();
    EXPECT_TRUE(ShowsBoardOf(session, *step, puzzle));
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
}

TEST(SteeringScreenTest, ThePathOnThePanelStandsOnTheBoardNewestFirst) {
    const std::string_view puzzle = EASY_PUZZLE;
    const ReferenceSearch search(puzzle);
    for (const int columns : {100, 80}) {
        const Start start = Given(puzzle, columns);
        TerminalSession session(OptionsFor(start));
        ASSERT_TRUE(StartSearch(session, start, "s")) << columns << " columns";
        ASSERT_TRUE(PauseSearch(session)) << columns << " columns";
        EXPECT_TRUE(PathStandsOnTheBoard(session, search.Blanks(), columns))
            << columns << " columns, where the pause came";
        ASSERT_TRUE(TypeWhilePaused(session, "n", Count(session, "placements") + 1));
        session.Type("+++");
        ASSERT_TRUE(session.WaitUntil([&] { return Pace(session) == "pace none"; }))
            << session.Dump();
        // After take-backs (4, 9), at the depth that fills an 80-column panel's path (52), at
        // the search's last (98, depth 43), and back.
        for (const std::int64_t placement : {1, 3, 4, 9, 16, 25, 52, 98, 53}) {
            ASSERT_TRUE(ShowPlacement(session, placement)) << columns << " columns";
            EXPECT_TRUE(PathStandsOnTheBoard(session, search.Blanks(), columns))
                << columns << " columns, placement " << placement;
        }
    }
}

TEST(SteeringScreenTest, BelowEightyColumnsNoPanelIsDrawnAndTheStatusRowSaysWhyWhilePaused) {
    const std::string_view puzzle = EASY_PUZZLE;
    const ReferenceSearch search(puzzle);
    for (const int columns : {79, 80}) {
        const bool panel = columns >= 80;
        const Start start = Given(puzzle, columns);
        TerminalSession session(OptionsFor(start));
        ASSERT_TRUE(StartSearch(session, start, "s")) << columns << " columns";
        // A long reason leaves no room for "paused" on a narrow status row: a pause is told by
        // the screen standing still at a pace of 100 ms.
        session.Type(" ");
        ASSERT_TRUE(session.Settle(milliseconds(500))) << session.Dump();
        session.Type("+++");
        ASSERT_TRUE(session.Settle(milliseconds(500))) << session.Dump();
        // More b than Easy has placements: back to its first placement wherever the pause came.
        for (const auto& [keys, placement] : std::vector<std::pair<std::string, std::int64_t>>{
                 {Repeated('b', 120), 1}, {"nnn", 4}, {"n", 5}}) {
            session.Type(keys);
            ASSERT_TRUE(session.Settle(milliseconds(500))) << session.Dump();
            const std::optional<ReferenceStep> step =
                FirstStep(puzzle, [&](const ReferenceStep& each) {
                    return each.placed && each.placements == placement;
                });
            ASSERT_TRUE(step.has_value());
            const std::string reason = ReasonFor(*step, search.Blanks());
            const std::string status = session.Row(STATUS_ROW);
            // The reason stands whole, or cut to the row's 78 columns when it alone is longer.
            const bool says = status.find(reason) != std::string::npos ||
                              (reason.size() > 78 && status == reason.substr(0, 78));
            EXPECT_EQ(says, !panel) << columns << " columns, placement " << placement
                                    << ", reason \"" << reason << "\":\n"
                                    << session.Dump();
            if (panel) {
                EXPECT_EQ(PanelRow(session, 1), "The search, step by step") << session.Dump();
                EXPECT_EQ(PanelWhy(session), "why " + reason) << session.Dump();
            } else {
                for (int row = 1; row <= 16; ++row) {
                    EXPECT_LE(session.Row(row).size(), static_cast<std::size_t>(BOARD_WIDTH))
                        << columns << " columns, row " << row << ":\n"
                        << session.Dump();
                }
            }
        }
        // Going on at a pace of a second: the status row while the search runs says no reason.
        session.Type("----- ");
        EXPECT_TRUE(session.WaitUntil([&] {
            const std::string status = session.Row(STATUS_ROW);
            return std::regex_search(status, std::regex("^placements \\d+ .*pace 1 s")) &&
                   !Paused(session) && status.find("column") == std::string::npos;
        })) << columns
            << " columns:\n"
            << session.Dump();
        session.Type("x");
        EXPECT_TRUE(EndsWith(session, 0, 0));
    }
}

}  // namespace
