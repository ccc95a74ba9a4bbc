// The watched search with --controls on a scripted device: keys read after every placement,
// pause and one step, the pace ladder, x while paused, and counts that stay the search's own.
#include "watch/search_controls.h"

#include <gtest/gtest.h>

#include <chrono>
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

// The placements that each status row showing "paused" gives, in order.
std::vector<std::int64_t> PausedPlacements(const std::string& output) {
    static const std::regex PAUSED_ROW(R"(placements (\d+)[^\x1b]*paused)");
    std::vector<std::int64_t> placements;
    for (std::sregex_iterator it(output.begin(), output.end(), PAUSED_ROW), end; it != end; ++it) {
        placements.push_back(std::stoll((*it)[1].str()));
    }
    return placements;
}

TEST(SearchControlsTest, WithoutKeysTheCountsStayTheSearchsOwnAndKeysAreReadAfterPlacements) {
    struct Case {
        const char* name;
        std::string cells;
        std::int64_t placements;
        std::int64_t backtracks;
    };
    const Case cases[] = {
        {"Easy", std::string(TestPuzzles[1]), 98, 55},
        {"Difficult", std::string(TestPuzzles[2]), 448, 399},
        {"empty board", std::string(81, '0'), 391, 310},
        {"quick dead end", QUICK_DEAD_END, 0, 1},
    };
    for (const Case& c : cases) {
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
            // After each placement, and on each backtracking step that does not end the search:
            // the last one ends it on a board without a solution.
            const bool solved = state.result == RESULT_SOLVED;
            const std::int64_t polls = c.placements + c.backtracks - (solved ? 0 : 1);
            EXPECT_EQ(device.polls(), polls) << label;
            EXPECT_EQ(device.pauses(), speed == SPEED_SLOW ? c.placements : 0) << label;
            for (const milliseconds length : device.pauseLengths()) {
                EXPECT_EQ(length, SLOW_PAUSE) << label;
            }
            // A drawing, and its status row, for each placement: one write each, and one
            // more write of the second drawing.
            EXPECT_EQ(device.writes(), 2 * c.placements) << label;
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
    // Going on at the new pace: a pause after each of the placements left.
    EXPECT_EQ(device.pauses(), 98 - paused[3]);
}

TEST(SearchControlsTest, XWhilePausedEndsAtOnce) {
    ScriptedDevice device({"x"});
    device.TypeAtPoll(10, " ");
    const UsingDevice use(device);
    ProgramState state = Watched(TestPuzzles[1], SPEED_SLOW);
    SearchCounts counts;
    int status = -1;
    try {
        WatchSearch(state, counts);
    } catch (const ConsoleEnded& ended) {
        status = ended.status;
    }
    EXPECT_EQ(status, 0);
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

}  // namespace
