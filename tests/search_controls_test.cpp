// The watched search with --controls on a scripted device: keys read after every placement,
// pause and one step, the pace ladder, x while paused, and counts that stay the search's own.
#include "watch/search_controls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <regex>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/program_state.h"
#include "core/solver.h"
#include "input/test_puzzles.h"
#include "test_support.h"
#include "tests/puzzle_texts.h"
#include "tests/support/scripted_device.h"

namespace {

using std::chrono::milliseconds;

// A board loaded for a watched search with --controls at `speed`.
ProgramState Watched(std::string_view cells, Speed speed) {
    ProgramState state;
    LoadBoard(state, cells);
    state.speed = speed;
    state.controls = 1;
    return state;
}

// The step-by-step search watched by its controls, as a run with --controls watches it.
void WatchSearch(ProgramState& state, SearchCounts& counts) {
    SearchControls controls(state);
    EXPECT_TRUE(controls.Steers());
    SearchStepByStep(state, counts, &controls);
}

// Watches the search as WatchSearch does; the status the program ended with, or -1 when the
// search ran to its end.
int StatusOfWatch(ProgramState& state, SearchCounts& counts) {
    try {
        WatchSearch(state, counts);
    } catch (const ConsoleEnded& ended) {
        return ended.status;
    }
    return -1;
}

// The placements that each status row showing "paused" gives, in order.
std::vector<std::int64_t> PausedPlacements(const std::string& output) {
    static const std::regex PAUSED_ROW(R"(placements (\d+)[^\x1b]*paused)");
    std::vector<std::int64_t> placements;
    for (std::sregex_iterator it(output.begin(), output.end(), PAUSED_ROW), end; it != end; ++it) {
        placements.push_back(std::stoll((*it)[1].str()));
    }
    return placements;
}

// The backtracks that the last status row showing "paused" gives; -1 when none does.
std::int64_t LastPausedBacktracks(const std::string& output) {
    static const std::regex PAUSED_ROW(R"(backtracks (\d+)[^\x1b]*paused)");
    std::int64_t backtracks = -1;
    for (std::sregex_iterator it(output.begin(), output.end(), PAUSED_ROW), end; it != end; ++it) {
        backtracks = std::stoll((*it)[1].str());
    }
    return backtracks;
}

// Boards and the counts of the search on each, which steering it must leave as they are.
struct CountedBoard {
    const char* name;
    std::string cells;
    std::int64_t placements;
    std::int64_t backtracks;
};

std::vector<CountedBoard> CountedBoards() {
    return {
        {"Easy", std::string(TestPuzzles[1]), 98, 55},
        {"Difficult", std::string(TestPuzzles[2]), 448, 399},
        {"empty board", std::string(81, '0'), 391, 310},
    };
}

TEST(SearchControlsTest, WithoutKeysTheCountsStayTheSearchsOwnAndEveryStepIsDrawnAndHeld) {
    std::vector<CountedBoard> cases = CountedBoards();
    cases.push_back({"quick dead end", QUICK_DEAD_END, 0, 1});
    for (const CountedBoard& c : cases) {
        for (const Speed speed : {SPEED_FAST, SPEED_SLOW}) {
            const std::string label = std::string(c.name) + ", speed " + std::to_string(speed);
            ScriptedDevice device;
            device.DiscardOutput();
            const UsingDevice use(device);
            ProgramState state = Watched(c.cells, speed);
            SearchCounts counts;
            WatchSearch(state, counts);
            EXPECT_EQ(counts.placements, c.placements) << label;
            EXPECT_EQ(counts.backtracks, c.backtracks) << label;
            // Keys are read after each placement, and on each backtracking step that does not
            // end the search: the last one ends it on a board without a solution.
            const bool solved = state.result == RESULT_SOLVED;
            const std::int64_t takeBacksShown = c.backtracks - (solved ? 0 : 1);
            EXPECT_EQ(device.polls(), c.placements + takeBacksShown) << label;
            // Each of those steps is held at the pace, slow mode's 100 ms.
            EXPECT_EQ(device.pauses(), speed == SPEED_SLOW ? c.placements + takeBacksShown : 0)
                << label;
            for (const milliseconds length : device.pauseLengths()) {
                EXPECT_EQ(length, SLOW_PAUSE) << label;
            }
            // A placement is drawn twice, its first drawing with its status row and panel in one
            // write; a take-back once.
            EXPECT_EQ(device.writes(), 2 * c.placements + takeBacksShown) << label;
        }
    }
}

TEST(SearchControlsTest, ExtraFastAnswersAtOnceAsAlways) {
    ScriptedDevice device;
    const UsingDevice use(device);
    ProgramState state = Watched(TestPuzzles[4], SPEED_EXTRA_FAST);
    SearchControls controls(state);
    EXPECT_FALSE(controls.Steers());
    SolveBoard(state, controls.Steers() ? &controls : nullptr);
    EXPECT_EQ(state.result, RESULT_SOLVED);
    EXPECT_TRUE(state.search.exact);
    EXPECT_EQ(device.writes(), 0);
    EXPECT_EQ(device.pauses(), 0);
}

TEST(SearchControlsTest, SpacePausesNTakesExactlyOnePlacementAndSpaceGoesOn) {
    // Space at the tenth poll; then, each while paused: n, n, -, and space.
    ScriptedDevice device({"n", "n", "-", " "});
    device.TypeAtPoll(10, " ");
    const UsingDevice use(device);
    ProgramState state = Watched(TestPuzzles[1], SPEED_FAST);
    SearchCounts counts;
    WatchSearch(state, counts);

    EXPECT_EQ(state.result, RESULT_SOLVED);
    EXPECT_EQ(BoardDigits(state), EASY_SOLUTION);
    EXPECT_EQ(counts.placements, 98) << "pausing changes nothing of the search";
    EXPECT_EQ(counts.backtracks, 55);
    EXPECT_EQ(device.keysLeft(), 0u);
    const std::vector<std::int64_t> paused = PausedPlacements(device.output());
    ASSERT_EQ(paused.size(), 4u) << "paused, after each n, and after the pace changed";
    EXPECT_EQ(paused[1], paused[0] + 1) << "the first n";
    EXPECT_EQ(paused[2], paused[0] + 2) << "the second n";
    EXPECT_EQ(paused[3], paused[2]) << "a pace changed while paused";
    EXPECT_TRUE(std::regex_search(device.output(), std::regex("paused +pace 10 ms")));
    // Going on at the new pace: a pause after each of the steps left, placements and take-backs.
    const std::int64_t backtracks = LastPausedBacktracks(device.output());
    ASSERT_GE(backtracks, 0);
    EXPECT_EQ(device.pauses(), (98 - paused[3]) + (55 - backtracks));
}

TEST(SearchControlsTest, XWhilePausedEndsAtOnce) {
    ScriptedDevice device({"x"});
    device.TypeAtPoll(10, " ");
    const UsingDevice use(device);
    ProgramState state = Watched(TestPuzzles[1], SPEED_SLOW);
    SearchCounts counts;
    EXPECT_EQ(StatusOfWatch(state, counts), 0);
    const std::vector<std::int64_t> paused = PausedPlacements(device.output());
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_EQ(counts.placements, paused[0]) << "a placement after x";
}

TEST(SearchControlsTest, PlusAndMinusStepAlongThePaceLadderBothWays) {
    // Slow mode starts at 100 ms. Four + go to none and stay there; six - go up to 1 s and
    // stay there.
    ScriptedDevice device;
    const char* const keys[] = {"+", "+", "+", "+", "-", "-", "-", "-", "-", "-"};
    std::int64_t poll = 0;
    for (const char* key : keys) device.TypeAtPoll(poll += 5, key);
    const UsingDevice use(device);
    ProgramState state = Watched(TestPuzzles[1], SPEED_SLOW);
    SearchCounts counts;
    WatchSearch(state, counts);
    EXPECT_EQ(counts.placements, 98);

    // Every pause is as long as the pace the status row showed last, and there is none at the
    // pace none.
    static const std::regex EVENT(R"(pace (none|\d+ ms|\d+ s)|\[pause\])");
    const std::string& output = device.output();
    std::vector<std::string> paces;
    std::size_t pause = 0;
    for (std::sregex_iterator it(output.begin(), output.end(), EVENT), end; it != end; ++it) {
        if ((*it)[1].matched) {
            if (paces.empty() || paces.back() != (*it)[1].str()) paces.push_back((*it)[1].str());
            continue;
        }
        ASSERT_FALSE(paces.empty());
        ASSERT_LT(pause, device.pauseLengths().size());
        const milliseconds length = device.pauseLengths()[pause++];
        EXPECT_NE(paces.back(), "none") << "a pause at the pace none";
        const std::string shown = length.count() % 1000 == 0
                                      ? std::to_string(length.count() / 1000) + " s"
                                      : std::to_string(length.count()) + " ms";
        EXPECT_EQ(shown, paces.back()) << "pause " << pause;
    }
    EXPECT_EQ(pause, device.pauseLengths().size());
    const std::vector<std::string> ladder = {"100 ms", "30 ms",  "10 ms",  "none", "10 ms",
                                             "30 ms",  "100 ms", "300 ms", "1 s"};
    EXPECT_EQ(paces, ladder);
}

// The status rows that show "paused", in order, each from "placements" to its end.
std::vector<std::string> PausedRows(const std::string& output) {
    static const std::regex PAUSED_ROW(R"(placements [^\x1b]*paused[^\x1b]*)");
    std::vector<std::string> rows;
    for (std::sregex_iterator it(output.begin(), output.end(), PAUSED_ROW), end; it != end; ++it) {
        rows.push_back(it->str());
    }
    return rows;
}

// The number after `name` in `row`; -1 when it has none.
std::int64_t NumberAfter(const std::string& row, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(row, match, std::regex(name + " (\\d+)"))) return -1;
    return std::stoll(match[1].str());
}

TEST(SearchControlsTest, WhilePausedKeysTheStatusRowDoesNotNameAreIgnored) {
    // Paused at the tenth poll; every key then but the last space is none of the steering ones,
    // nor the upper case of one: each one leaves the pause as it is, with nothing drawn.
    const std::deque<std::string> ignored = {"a",  "N",  "B",    "X",  "y", "1",
                                             "\r", "\t", "\x1b", "\b", "="};
    std::deque<std::string> keys = ignored;
    keys.push_back(" ");
    ScriptedDevice device(keys);
    device.TypeAtPoll(10, " ");
    const UsingDevice use(device);
    ProgramState state = Watched(TestPuzzles[1], SPEED_FAST);
    SearchCounts counts;
    WatchSearch(state, counts);

    EXPECT_EQ(device.keysLeft(), 0U) << "a key was not read";
    EXPECT_EQ(counts.placements, 98);
    const std::vector<std::string> rows = PausedRows(device.output());
    ASSERT_EQ(rows.size(), 1U) << "a key other than space, n, b, + or - drew the paused row again";
    // The next row is the last space's, going on from the step paused at.
    const std::string& output = device.output();
    const std::size_t nextRow = output.find("placements", output.find(rows[0]) + rows[0].size());
    ASSERT_NE(nextRow, std::string::npos);
    const std::string goingOn = output.substr(nextRow, output.find('\x1b', nextRow) - nextRow);
    EXPECT_EQ(NumberAfter(goingOn, "placements"), NumberAfter(rows[0], "placements")) << goingOn;
    EXPECT_EQ(goingOn.find("paused"), std::string::npos) << goingOn;
}

TEST(SearchControlsTest, EveryStepsStatusRowCountsThatStep) {
    ScriptedDevice device;
    const UsingDevice use(device);
    ProgramState state = Watched(TestPuzzles[1], SPEED_FAST);
    SearchCounts counts;
    WatchSearch(state, counts);
    static const std::regex ROW(R"(placements (\d+)[^\x1b]*backtracks (\d+))");
    const std::string& output = device.output();
    std::int64_t steps = 0;
    for (std::sregex_iterator it(output.begin(), output.end(), ROW), end; it != end; ++it) {
        const std::int64_t placed = std::stoll((*it)[1].str());
        const std::int64_t backtracked = std::stoll((*it)[2].str());
        ++steps;
        ASSERT_EQ(placed + backtracked, steps) << "row " << steps << ": " << it->str();
    }
    EXPECT_EQ(steps, 98 + 55) << "a row for each placement and each take-back";
}

TEST(SearchControlsTest, EveryKeyOfABurstCountsInOrder) {
    // "nnn" typed at once while paused: three placements, each paused after.
    {
        ScriptedDevice device;
        device.TypeAtPoll(10, " ");
        for (int k = 0; k < 3; ++k) device.TypeAtPoll(11, "n");
        device.TypeAtPoll(11, " ");
        const UsingDevice use(device);
        ProgramState state = Watched(TestPuzzles[1], SPEED_FAST);
        SearchCounts counts;
        WatchSearch(state, counts);
        const std::vector<std::int64_t> paused = PausedPlacements(device.output());
        ASSERT_EQ(paused.size(), 4U) << "paused, then after each n of the burst";
        for (std::size_t k = 1; k < paused.size(); ++k) {
            EXPECT_EQ(paused[k], paused[0] + static_cast<std::int64_t>(k)) << "n " << k;
        }
        EXPECT_EQ(counts.placements, 98);
    }
    // "---" typed at once while it runs: three steps of the pace, from none to 100 ms.
    {
        ScriptedDevice device;
        for (int k = 0; k < 3; ++k) device.TypeAtPoll(20, "-");
        const UsingDevice use(device);
        ProgramState state = Watched(TestPuzzles[1], SPEED_FAST);
        SearchCounts counts;
        WatchSearch(state, counts);
        ASSERT_FALSE(device.pauseLengths().empty());
        EXPECT_EQ(device.pauseLengths().front(), milliseconds(100));
        EXPECT_EQ(device.pauseLengths().back(), milliseconds(100));
    }
    // "ax" typed at once: x ends the program, whatever stands before it in the burst.
    {
        ScriptedDevice device;
        device.TypeAtPoll(5, "a");
        device.TypeAtPoll(5, "x");
        const UsingDevice use(device);
        ProgramState state = Watched(TestPuzzles[1], SPEED_FAST);
        SearchCounts counts;
        EXPECT_EQ(StatusOfWatch(state, counts), 0);
        EXPECT_EQ(device.polls(), 5) << "the search went on after x";
    }
}

TEST(SearchControlsTest, BStepsTheWatchBackAndNRetracesItWithoutChangingTheSearch) {
    for (const CountedBoard& c : CountedBoards()) {
        // Paused at the 40th poll; then b three times, n three times and space.
        ScriptedDevice device({"b", "b", "b", "n", "n", "n", " "});
        device.TypeAtPoll(40, " ");
        const UsingDevice use(device);
        ProgramState state = Watched(c.cells, SPEED_FAST);
        SearchCounts counts;
        WatchSearch(state, counts);

        EXPECT_EQ(counts.placements, c.placements) << c.name << ": the search went back too";
        EXPECT_EQ(counts.backtracks, c.backtracks) << c.name;
        EXPECT_EQ(state.result, RESULT_SOLVED) << c.name;

        const std::vector<std::string> rows = PausedRows(device.output());

        ASSERT_EQ(rows.size(), 7U) << c.name << ": paused, three b, three n";
        const std::vector<std::int64_t> backs = {-1, 1, 2, 3, 2, 1, -1};
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(NumberAfter(rows[k], "back"), backs[k]) << c.name << ", row " << k;
        }
        // Each b shows the placement before; each n the next one again, the same screen.
        EXPECT_EQ(NumberAfter(rows[2], "placements"), NumberAfter(rows[1], "placements") - 1)
            << c.name;
        EXPECT_EQ(NumberAfter(rows[3], "placements"), NumberAfter(rows[2], "placements") - 1)
            << c.name;
        EXPECT_EQ(rows[4], rows[2]) << c.name;
        EXPECT_EQ(rows[5], rows[1]) << c.name;
        EXPECT_EQ(rows[6], rows[0]) << c.name << ": back at the search's own step";
    }
}

}  // namespace
