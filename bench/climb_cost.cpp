/*
 * Solves a board on the exact solver and turns what that cost into the single figure that a climb
 * compares. MeasureBoard fills a BoardCost, and ObjectiveOf reads from it the fields that the
 * chosen objective weighs. Objectives are read and printed through the same names, so what
 * ObjectiveName prints ParseObjective takes back.
 */
#include "climb_cost.h"

#include <algorithm>
#include <chrono>

BoardCost MeasureBoard(const PuzzleCells& board, std::int32_t repeats,
                       const ExactSearchTick& tick) {
    using Clock = std::chrono::steady_clock;
    BoardCost cost;
    for (std::int32_t solve = 0; solve < std::max(repeats, 1); ++solve) {
        PuzzleCells solution{};
        ExactSolveCost spent;
        const Clock::time_point start = Clock::now();
        // An exception from `tick` passes straight through here, so a solve cut short yields no
        // cost at all.
        cost.answer = SolveFirst(board, solution, tick, &spent);
        const double micros =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        // The first solve sets the time outright, as the initial 0 would win every minimum.
        cost.micros = solve == 0 ? micros : std::min(cost.micros, micros);
        cost.steps = spent.steps;
        cost.queries = spent.queries;
    }
    return cost;
}

std::optional<ClimbObjective> ParseObjective(std::string_view name) {
    for (const ClimbObjective objective : {ClimbObjective::TIME, ClimbObjective::STEPS,
                                           ClimbObjective::QUERIES, ClimbObjective::MIXED}) {
        if (name == ObjectiveName(objective)) return objective;
    }
    return std::nullopt;
}

const char* ObjectiveName(ClimbObjective objective) {
    switch (objective) {
        case ClimbObjective::TIME:
            return "time";
        case ClimbObjective::STEPS:
            return "steps";
        case ClimbObjective::QUERIES:
            return "queries";
        case ClimbObjective::MIXED:
            return "mixed";
    }
    return "?";
}

bool ObjectiveTimes(ClimbObjective objective) {
    return objective == ClimbObjective::TIME || objective == ClimbObjective::MIXED;
}

double ObjectiveOf(const BoardCost& cost, ClimbObjective objective, const CostScales& scales) {
    const auto steps = static_cast<double>(cost.steps);
    const auto queries = static_cast<double>(cost.queries);
    switch (objective) {
        case ClimbObjective::TIME:
            return cost.micros;
        case ClimbObjective::STEPS:
            return steps;
        case ClimbObjective::QUERIES:
            // The fraction stays under one query: 999 steps add 0.999, so steps only order boards
            // with equal queries.
            return queries + steps / (steps + 1);
        case ClimbObjective::MIXED:
            // A board with twice the typical time and typical counts scores 2 + 1 + 1 = 4.
            return cost.micros / scales.micros + steps / scales.steps + queries / scales.queries;
    }
    return 0;
}
