#pragma once

// One climb: from a start board, random moves kept while the board grows costlier.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "climb_cost.h"
#include "climb_line.h"
#include "climb_moves.h"

using ClimbClock = std::chrono::steady_clock;

struct ClimbSettings {
    ClimbObjective objective = ClimbObjective::TIME;
    CostScales scales;
    std::int64_t steps = 1000;  // moves tried in one climb
    double temperature = 0;     // the start of the climb's acceptance of costing less (see Climb)
    std::int32_t repeats = 1;   // solves of a board whose shortest time counts
    ClimbClock::time_point deadline = ClimbClock::time_point::max();
};

struct ClimbOutcome {
    ClimbedBoard worst;         // the costliest board of the climb; no origin set
    bool changed = false;       // whether that is another board than the start
    std::int64_t measured = 0;  // boards solved and measured
};

// The temperature of the climb's step `step` of `steps`: `start` at the first step, falling
// evenly towards 0, which the step after the last would reach.
double ClimbTemperature(double start, std::int64_t step, std::int64_t steps);

// Whether the climb goes on from a board of score `next` reached from one of score `current` at
// the temperature `temperature`: always when it costs at least as much; when it costs less by
// the factor c, if `draw` (uniform on [0, 1), called only then) falls below
// exp(-ln(c) / temperature); never at temperature 0 or when either score is 0.
bool TakeMove(double current, double next, double temperature, const std::function<double()>& draw);

// Climbs from `start`: tries `settings.steps` random moves, each on the board reached so far,
// and goes on from the moved board when it costs at least as much. With a temperature t0, a
// board that costs less by the factor c is taken too, with the chance exp(-ln(c) / t), t falling
// from t0 to 0 over the climb, so that a climb can leave a local top early on. Ends early at the
// deadline, a solve running then included; none when that came before the start was measured.
std::optional<ClimbOutcome> Climb(const PuzzleCells& start, const ClimbSettings& settings,
                                  ClimbRandom& random);
