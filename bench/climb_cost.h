#pragma once

// What a board costs the exact solver, and the figure the climb makes greater.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/exact/exact_solver.h"

struct BoardCost {
    double micros = 0;  // the shortest of the timed solves
    std::int64_t steps = 0;
    std::int64_t queries = 0;
    SolutionCount answer = SolutionCount::NONE;
};

// Solves `board` `repeats` times (at least once) and keeps the shortest time, so that a solve
// slowed by other work on the machine does not count; steps and queries are the same at every
// solve. `tick` is the solver's, and may throw to end a long solve.
BoardCost MeasureBoard(const PuzzleCells& board, std::int32_t repeats, const ExactSearchTick& tick);

enum class ClimbObjective : std::uint8_t { TIME, STEPS, QUERIES, MIXED };

std::optional<ClimbObjective> ParseObjective(std::string_view name);
const char* ObjectiveName(ClimbObjective objective);

// Whether the objective reads the time, so that each board is timed more than once.
bool ObjectiveTimes(ClimbObjective objective);

// What each field of a cost counts as in the mixed objective: a typical board's figures, so
// that each field adds about 1 for a board as costly as that one.
struct CostScales {
    double micros = 1;
    double steps = 1;
    double queries = 1;
};

// The figure to make greater. Queries break their ties by steps, so that a climb by queries
// still moves while every board asks none.
double ObjectiveOf(const BoardCost& cost, ClimbObjective objective, const CostScales& scales);
