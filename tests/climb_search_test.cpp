// The climb's annealing: which moved boards it goes on from, at which temperature, and the
// climb as a whole.
#include "bench/climb_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/climb_line.h"
#include "core/clash_rule.h"
#include "tests/puzzle_texts.h"

namespace {

// A draw that always gives `value`, and counts how often it was asked for: the climb's random
// moves after a step are the same only when the step took no draw it did not need.
struct FixedDraw {
    double value = 0;
    std::int32_t asked = 0;

    std::function<double()> Function() {
        return [this] {
            ++asked;
            return value;
        };
    }
};

// Whether TakeMove takes the board with the draw `value`, and how many draws it asked for.
struct Taken {
    bool take;
    std::int32_t asked;
};

Taken TakeWith(double current, double next, double temperature, double value) {
    FixedDraw draw{value};
    const bool take = TakeMove(current, next, temperature, draw.Function());
    return {take, draw.asked};
}

// The highest draw there is: uniform draws on [0, 1) stay below 1.
const double HIGHEST_DRAW = std::nextafter(1.0, 0.0);

TEST(ClimbSearchTest, ABoardCostingAtLeastAsMuchIsAlwaysTakenWithoutADraw) {
    struct Case {
        const char* name;
        double current;
        double next;
    };
    const Case cases[] = {
        {"the same score", 10, 10}, {"a little more", 10, 10.000001},
        {"twice as much", 10, 20},  {"both scores 0", 0, 0},
        {"from 0 up", 0, 5},        {"orders of magnitude more", 1e3, 1e12},
    };
    for (const Case& c : cases) {
        for (const double temperature : {0.0, 0.1, 5.0}) {
            const Taken taken = TakeWith(c.current, c.next, temperature, HIGHEST_DRAW);
            EXPECT_TRUE(taken.take) << c.name << " at temperature " << temperature;
            EXPECT_EQ(taken.asked, 0) << c.name << " at temperature " << temperature;
        }
    }
}

TEST(ClimbSearchTest, ACheaperBoardIsRefusedAtTemperatureZeroOrAtAScoreOfZero) {
    struct Case {
        const char* name;
        double current;
        double next;
        double temperature;
    };
    const Case cases[] = {
        {"a little less, temperature 0", 10, 9.999999, 0},
        {"half as much, temperature 0", 2, 1, 0},
        {"a millionth, temperature 0", 1e6, 1, 0},
        // A board the solver answers at no cost lies infinitely far down on the log.
        {"down to 0, temperature 1", 5, 0, 1},
        {"down to 0, a high temperature", 5, 0, 1e6},
    };
    for (const Case& c : cases) {
        // The lowest draw, which takes any board with a chance above 0.
        const Taken taken = TakeWith(c.current, c.next, c.temperature, 0);
        EXPECT_FALSE(taken.take) << c.name;
        EXPECT_EQ(taken.asked, 0) << c.name;
    }
}

TEST(ClimbSearchTest, ACheaperBoardIsTakenWhenTheDrawFallsBelowTheChanceOfItsLogLoss) {
    // The chance of a board cheaper by the factor c at temperature t, exp(-ln(c) / t), is
    // c^(-1/t): worked out by hand for each case.
    struct Case {
        const char* name;
        double current;
        double next;
        double temperature;
        double chance;
    };
    const Case cases[] = {
        {"half as much at 1", 2, 1, 1, 0.5},
        {"half as much again at 1, higher up", 2e6, 1e6, 1, 0.5},
        {"a quarter at 2", 4, 1, 2, 0.5},
        {"an eighth at 3", 8, 1, 3, 0.5},
        {"a tenth at 0.5", 10, 1, 0.5, 0.01},
        {"a thousandth at 1.5", 1e6, 1e3, 1.5, 0.01},
        {"two thirds at 0.25", 3, 2, 0.25, 16.0 / 81.0},
        {"a thousandth less at 0.1", 1000, 999, 0.1, 0.9900448802097482},
    };
    for (const Case& c : cases) {
        const Taken below = TakeWith(c.current, c.next, c.temperature, c.chance * (1 - 1e-9));
        EXPECT_TRUE(below.take) << c.name;
        EXPECT_EQ(below.asked, 1) << c.name;
        const Taken above = TakeWith(c.current, c.next, c.temperature, c.chance * (1 + 1e-9));
        EXPECT_FALSE(above.take) << c.name;
        EXPECT_EQ(above.asked, 1) << c.name;
        EXPECT_TRUE(TakeWith(c.current, c.next, c.temperature, 0).take) << c.name;
        EXPECT_FALSE(TakeWith(c.current, c.next, c.temperature, HIGHEST_DRAW).take) << c.name;
    }
    // A board so far down that its chance comes out as 0 is no chance: the lowest draw, 0,
    // does not take it either.
    EXPECT_FALSE(TakeWith(1e300, 1e-300, 0.01, 0).take);
}

TEST(ClimbSearchTest, TheTemperatureFallsEvenlyFromTheStartToZero) {
    struct Case {
        double start;
        std::int64_t steps;
        std::int64_t step;
        double temperature;
    };
    const Case cases[] = {
        {0.1, 1000, 0, 0.1},  {0.1, 1000, 500, 0.05}, {0.1, 1000, 999, 0.0001},
        {0.1, 1000, 1000, 0}, {2, 4, 0, 2},           {2, 4, 1, 1.5},
        {2, 4, 3, 0.5},       {2, 4, 4, 0},           {0, 100, 0, 0},
        {0, 100, 50, 0},      {5, 1, 0, 5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ClimbTemperature(c.start, c.step, c.steps), c.temperature, 1e-12)
            << c.start << " at step " << c.step << " of " << c.steps;
    }
    // Falling at every step and still above 0 at the last, so that a cheaper board has a
    // chance at every step of a climb with a temperature.
    double before = ClimbTemperature(0.3, 0, 777);
    for (std::int64_t step = 1; step < 777; ++step) {
        const double temperature = ClimbTemperature(0.3, step, 777);
        ASSERT_LT(temperature, before) << "step " << step;
        ASSERT_GT(temperature, 0) << "step " << step;
        before = temperature;
    }
}

// A board of the climbs that costs the solver some 1,800 steps, far above a random start: a hot
// climb from it wanders down, and its costliest board is then the start.
const std::string COSTLY_START =
    "9.....3..2........5......6....8.3952......4...........8..2........3.9.....5.....4";

TEST(ClimbSearchTest, AClimbEndsOnItsCostliestBoardAndItsMeasuredCost) {
    std::vector<PuzzleCells> starts;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        ClimbRandom random(seed);
        starts.push_back(RandomStart(random, static_cast<StartShape>(seed % 3), 20));
    }
    starts.push_back(PuzzleCellsOf(COSTLY_START));
    for (const double temperature : {0.0, 5.0}) {
        for (std::size_t index = 0; index < starts.size(); ++index) {
            const PuzzleCells& start = starts[index];
            const std::string name =
                "temperature " + std::to_string(temperature) + " start " + BoardText(start);
            ClimbRandom random(index + 100);
            ClimbSettings settings;
            settings.objective = ClimbObjective::STEPS;
            settings.steps = 60;
            settings.temperature = temperature;
            const std::optional<ClimbOutcome> outcome = Climb(start, settings, random);
            ASSERT_TRUE(outcome.has_value()) << name;
            // The start and each of the moves, none of which fails on a sparse board.
            EXPECT_EQ(outcome->measured, settings.steps + 1) << name;
            const double startScore =
                ObjectiveOf(MeasureBoard(start, 1, {}), settings.objective, settings.scales);
            EXPECT_GE(outcome->worst.score, startScore) << name;
            EXPECT_EQ(outcome->changed, outcome->worst.board != start) << name;
            // Steps are the same at every solve, so the board measured again costs as much.
            const BoardCost again = MeasureBoard(outcome->worst.board, 1, {});
            EXPECT_EQ(outcome->worst.cost.steps, again.steps) << name;
            EXPECT_EQ(outcome->worst.score, ObjectiveOf(again, settings.objective, settings.scales))
                << name;
            EXPECT_FALSE(FindGivenClash(outcome->worst.board)) << name;
        }
    }
}

}  // namespace
