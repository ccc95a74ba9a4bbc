/*
 * Runs one climb by simulated annealing: Climb measures the start, then changes, measures and
 * takes or drops a board at each step, with TakeMove deciding at the temperature ClimbTemperature
 * gives. The deadline cuts a running solve short by an exception thrown from the solver's tick and
 * caught here.
 */
#include "climb_search.h"

#include <cmath>
#include <random>

namespace {

// What the solver's tick throws once the deadline has passed, to end the solve at once.
struct PastDeadline {};

}  // namespace

// From 0.1 over 1000 steps, step 500 gets 0.05 and step 999 gets 0.0001. `steps` must not be 0;
// Climb calls this only inside its loop.
double ClimbTemperature(double start, std::int64_t step, std::int64_t steps) {
    const double left = 1.0 - static_cast<double>(step) / static_cast<double>(steps);
    return start * left;
}

bool TakeMove(double current, double next, double temperature,
              const std::function<double()>& draw) {
    if (next >= current) return true;
    if (!(temperature > 0 && current > 0 && next > 0)) return false;
    // On the log of the cost: costs spread over orders of magnitude, and a board that costs half
    // as much is as far down at any height.
    const double loss = std::log(current / next);
    // A cost halved at temperature 0.1 passes with chance exp(-6.93), about 1 in 1000; a loss of
    // 5% with about 0.6.
    return draw() < std::exp(-loss / temperature);
}

std::optional<ClimbOutcome> Climb(const PuzzleCells& start, const ClimbSettings& settings,
                                  ClimbRandom& random) {
    ExactSearchTick tick;
    if (settings.deadline != ClimbClock::time_point::max()) {
        tick = [&settings] {
            if (ClimbClock::now() >= settings.deadline) throw PastDeadline{};
        };
    }
    const auto measure = [&](const PuzzleCells& board) {
        ClimbedBoard climbed;
        climbed.board = board;
        climbed.cost = MeasureBoard(board, settings.repeats, tick);
        climbed.score = ObjectiveOf(climbed.cost, settings.objective, settings.scales);
        return climbed;
    };

    ClimbOutcome outcome;
    try {
        outcome.worst = measure(start);
    } catch (const PastDeadline&) {
        return std::nullopt;
    }
    outcome.measured = 1;
    ClimbedBoard current = outcome.worst;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (std::int64_t step = 0; step < settings.steps; ++step) {
        if (ClimbClock::now() >= settings.deadline) break;
        PuzzleCells moved = current.board;
        if (!MutateBoard(moved, random)) break;
        ClimbedBoard next;
        try {
            next = measure(moved);
        } catch (const PastDeadline&) {
            // The unfinished board is dropped and not counted; the worst found before it is still
            // returned.
            break;
        }
        ++outcome.measured;
        const double temperature = ClimbTemperature(settings.temperature, step, settings.steps);
        if (!TakeMove(current.score, next.score, temperature, [&] { return chance(random); })) {
            continue;
        }
        current = next;
        // Kept apart from `current`, which may go on to cheaper boards. A tie keeps the earlier
        // board.
        if (current.score > outcome.worst.score) outcome.worst = current;
    }
    outcome.changed = outcome.worst.board != start;
    return outcome;
}
