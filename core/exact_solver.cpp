#include "core/exact_solver.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/digit_places.h"

// Two depth-first searches over settled positions (see digit_places.h), neither of which
// ever starts again or throws work away:
// - the count to two branches where the fewest choices are left, a cell with two digits
//   wherever there is one, so that its tree is a proof of uniqueness, not a walk;
// - when there are two or more solutions, a search that branches on the first open cell in
//   reading order, its digits in ascending order, meets the first solution in that order
//   before any other, and ends there.
//
// Why no board is slow: every position is settled before it is searched, so a branch lives
// only where singles, the row-box and column-band patterns and, once a search has grown, the
// pigeonhole check of every unit leave a real choice. The count to two pays for proofs only on
// boards with at most one solution, where every branch of a two-digit cell halves what is
// left. The search in reading order pays only for the dead ends to the left of the first
// solution; a dead end behind a filled prefix is a contradiction near that prefix, and its
// first branches are the cells next to it, so it fails within a few levels instead of
// wandering through the open rest of the board. A board with fewer givens than any puzzle
// with one solution goes to the search in reading order at once. Every climb against this
// solver (bench/exact_climb.cpp) is the measure of what is left: the README names the worst
// board found and its cost.

namespace {

// Steps of a search after which it also looks for pigeonhole contradictions at each step:
// costly, so only where the tree has grown.
constexpr std::int64_t MATCH_AFTER_STEPS = 64;

// Steps a search takes alone before the other kind joins it: most boards end within them.
constexpr std::int64_t ALONE_STEPS = 256;

// Steps of the count to two where the fewest choices are left for each step of the one in
// reading order: the first is the one that ends a board with one solution, by far the most
// common kind.
constexpr std::int32_t NARROWEST_SHARE = 4;

// No board with fewer givens has exactly one solution (McGuire, Tugemann and Civario, 2012):
// such a board has none or several, and the search in reading order alone tells which.
constexpr std::int32_t FEWEST_GIVENS_OF_ONE_SOLUTION = 17;

// The places one of which must hold a digit: the digits of one cell, or the cells of one digit
// in a row, column or box.
struct Branch {
    struct Choice {
        std::int32_t digit;
        std::int32_t band;
        std::int32_t bit;
    };
    std::array<Choice, 9> choices{};
    std::int32_t count = 0;

    void Add(std::int32_t digit, std::int32_t band, std::int32_t bit) {
        choices[static_cast<std::size_t>(count++)] = {digit, band, bit};
    }
};

// The digits of one cell, in ascending order.
Branch CellBranch(const DigitPlaces& places, std::int32_t band, std::int32_t bit) {
    Branch branch;
    for (std::uint32_t digits = DigitsOf(places, band, bit); digits != 0; digits &= digits - 1) {
        branch.Add(std::countr_zero(digits), band, bit);
    }
    return branch;
}

// The places of one digit in one unit.
Branch UnitBranch(const UnitPlaces& unit) {
    Branch branch;
    for (std::int32_t band = 0; band < BANDS; ++band) {
        for (BandCells cells = unit.cells[static_cast<std::size_t>(band)]; cells != 0;
             cells &= cells - 1) {
            branch.Add(unit.digit, band, std::countr_zero(cells));
        }
    }
    return branch;
}

// The first open cell in reading order with exactly `count` digits left, as band and bit;
// band -1 when there is none.
std::pair<std::int32_t, std::int32_t> FirstCellWith(const DigitPlaces& places, std::int32_t count) {
    for (std::int32_t band = 0; band < BANDS; ++band) {
        const BandCells cells =
            count == 2 ? PairCells(places, band) : CellsWithDigitCount(places, band, count);
        if (cells != 0) return {band, std::countr_zero(cells)};
    }
    return {-1, 0};
}

// The busiest cell with two digits left when there is one, else the cell or the digit in a
// unit with the fewest choices left, the unit on a tie.
Branch ChooseBranch(const DigitPlaces& places) {
    if (const auto [band, bit] = BusiestPairCell(places); band >= 0) {
        return CellBranch(places, band, bit);
    }
    const UnitPlaces unit = NarrowestUnit(places);
    for (std::int32_t count = 3; count < unit.count || (unit.count == 0 && count <= DIGITS);
         ++count) {
        if (const auto [band, bit] = FirstCellWith(places, count); band >= 0) {
            return CellBranch(places, band, bit);
        }
    }
    return UnitBranch(unit);
}

// A depth-first search for up to `limit` solutions of a settled position, a position at a time,
// so that two searches can take turns.
class SteppedSearch {
public:
    enum class Order : std::uint8_t {
        NARROWEST,  // where the fewest choices are left
        READING,    // the first open cell in reading order, its digits in ascending order
    };

    SteppedSearch(const DigitPlaces& start, Order order, std::int32_t limit,
                  const ExactSearchTick& tick, ExactSolveCost& cost)
        : order_(order), limit_(limit), tick_(tick), cost_(cost) {
        frames_.reserve(16);
        Enter(start);
    }

    // True when the search has found `limit` solutions or been through every branch.
    bool Done() const { return frames_.empty() || found_ >= limit_; }

    // Tries the next choice of the deepest open branch, or leaves a branch that has none left.
    void Step() {
        Frame& frame = frames_.back();
        if (frame.next == frame.branch.count) {
            frames_.pop_back();
            return;
        }
        const auto& choice = frame.branch.choices[static_cast<std::size_t>(frame.next++)];
        DigitPlaces next = frame.places;
        if (Place(next, choice.digit, choice.band, choice.bit) && Settle(next)) Enter(next);
    }

    // Steps until the search is done.
    void Finish() {
        while (!Done()) Step();
    }

    std::int32_t found() const { return found_; }
    const PuzzleCells& solution(std::size_t index) const { return solutions_[index]; }

private:
    struct Frame {
        DigitPlaces places;
        Branch branch;
        std::int32_t next;
    };

    // Counts a settled position: a solution, a dead end, or a branch to go into.
    void Enter(const DigitPlaces& places) {
        if (++cost_.steps % EXACT_SEARCH_TICK_NODES == 0 && tick_) tick_();
        if (++entered_ > MATCH_AFTER_STEPS && !Matchable(places)) return;
        if (Solved(places)) {
            if (found_ < 2) solutions_[static_cast<std::size_t>(found_)] = CellsOf(places);
            ++found_;
            return;
        }
        frames_.push_back(
            {places, order_ == Order::NARROWEST ? ChooseBranch(places) : FirstOpenCell(places), 0});
    }

    // The digits of the first open cell in reading order.
    static Branch FirstOpenCell(const DigitPlaces& places) {
        std::int32_t band = 0;
        while (places.open[static_cast<std::size_t>(band)] == 0) ++band;
        return CellBranch(places, band,
                          std::countr_zero(places.open[static_cast<std::size_t>(band)]));
    }

    Order order_;
    std::int32_t limit_;
    const ExactSearchTick& tick_;
    ExactSolveCost& cost_;
    std::int64_t entered_ = 0;
    std::int32_t found_ = 0;
    std::array<PuzzleCells, 2> solutions_{};
    std::vector<Frame> frames_;
};

// Steps two searches in turn, `firstSteps` steps of the first for each step of the second,
// until one of them is done: what that one knows costs at most 1 + firstSteps times what it
// took alone, or 1 + 1 / firstSteps for the first.
void RunInTurn(SteppedSearch& first, SteppedSearch& second, std::int32_t firstSteps = 1) {
    while (!first.Done() && !second.Done()) {
        for (std::int32_t step = 0; step < firstSteps && !first.Done(); ++step) first.Step();
        if (!first.Done()) second.Step();
    }
}

std::int32_t GivensOf(const PuzzleCells& puzzle) {
    return static_cast<std::int32_t>(
        std::count_if(puzzle.begin(), puzzle.end(), [](std::uint8_t cell) { return cell != 0; }));
}

// The first solution of `places` in reading order, from `best`, one of its solutions: the open
// cells in reading order, each fixed to the smallest digit that still leaves a solution. For a
// cell, one question asks whether any digit smaller than best's is left, answered by the two
// searches in turn. Where the reading-order one answers yes, its solution is the first of all,
// since it is the first of a position that holds it; where the other one does, its solution
// is a better `best`; a search that ends without one rules out every smaller digit at once.
PuzzleCells FirstInReadingOrder(DigitPlaces places, PuzzleCells best, const ExactSearchTick& tick,
                                ExactSolveCost& cost) {
    for (std::int32_t index = 0; index < 81; ++index) {
        const std::int32_t band = index / 27;
        const std::int32_t bit = index % 27;
        if ((places.open[static_cast<std::size_t>(band)] >> bit & 1U) == 0) continue;
        for (;;) {
            const std::int32_t digit = best[static_cast<std::size_t>(index)] - 1;
            const std::uint32_t smaller = DigitsOf(places, band, bit) & ((1U << digit) - 1);
            if (smaller == 0) break;
            DigitPlaces question = places;
            KeepDigits(question, band, bit, smaller);
            if (!Settle(question)) break;
            ++cost.queries;
            SteppedSearch reading(question, SteppedSearch::Order::READING, 1, tick, cost);
            SteppedSearch narrowest(question, SteppedSearch::Order::NARROWEST, 1, tick, cost);
            RunInTurn(reading, narrowest);
            if (reading.found() == 1) return reading.solution(0);
            if (narrowest.found() == 0) break;
            best = narrowest.solution(0);
        }
        // `best` keeps every cell fixed so far, so its digit here still leaves a solution.
        Place(places, best[static_cast<std::size_t>(index)] - 1, band, bit);
        Settle(places);
    }
    return best;
}

// Counts to two where the fewest choices are left, alone for its first steps, then in turn with
// the same count in reading order; when there are two, the first in reading order.
SolutionCount CountThenFirst(const DigitPlaces& start, PuzzleCells& solution,
                             const ExactSearchTick& tick, ExactSolveCost& cost) {
    SteppedSearch narrowest(start, SteppedSearch::Order::NARROWEST, 2, tick, cost);
    for (std::int64_t step = 0; step < ALONE_STEPS && !narrowest.Done(); ++step) narrowest.Step();
    if (narrowest.Done() && narrowest.found() < 2) {
        if (narrowest.found() == 0) return SolutionCount::NONE;
        solution = narrowest.solution(0);
        return SolutionCount::ONE;
    }
    SteppedSearch reading(start, SteppedSearch::Order::READING, 2, tick, cost);
    RunInTurn(narrowest, reading, NARROWEST_SHARE);
    const SteppedSearch& counted = reading.Done() ? reading : narrowest;
    if (counted.found() == 0) return SolutionCount::NONE;
    if (counted.found() == 1) {
        solution = counted.solution(0);
        return SolutionCount::ONE;
    }
    if (reading.found() >= 1) {
        solution = reading.solution(0);
    } else {
        const PuzzleCells& one = narrowest.solution(0);
        const PuzzleCells& other = narrowest.solution(1);
        solution = FirstInReadingOrder(start, other < one ? other : one, tick, cost);
    }
    return SolutionCount::SEVERAL;
}

// A board that cannot have exactly one solution: the search in reading order alone for its
// first steps, where a sparse board ends, then in turn with a search where the fewest choices
// are left for any solution to start the fix-up from.
SolutionCount FirstOfNoneOrSeveral(const DigitPlaces& start, PuzzleCells& solution,
                                   const ExactSearchTick& tick, ExactSolveCost& cost) {
    SteppedSearch reading(start, SteppedSearch::Order::READING, 1, tick, cost);
    for (std::int64_t step = 0; step < ALONE_STEPS && !reading.Done(); ++step) reading.Step();
    if (!reading.Done()) {
        SteppedSearch narrowest(start, SteppedSearch::Order::NARROWEST, 1, tick, cost);
        RunInTurn(reading, narrowest);
        if (!reading.Done()) {
            if (narrowest.found() == 0) return SolutionCount::NONE;
            solution = FirstInReadingOrder(start, narrowest.solution(0), tick, cost);
            return SolutionCount::SEVERAL;
        }
    }
    if (reading.found() == 0) return SolutionCount::NONE;
    solution = reading.solution(0);
    return SolutionCount::SEVERAL;
}

SolutionCount Solve(const PuzzleCells& puzzle, PuzzleCells& solution, const ExactSearchTick& tick,
                    ExactSolveCost& cost) {
    DigitPlaces start;
    if (!StartPlaces(puzzle, start)) return SolutionCount::NONE;
    if (GivensOf(puzzle) >= FEWEST_GIVENS_OF_ONE_SOLUTION) {
        return CountThenFirst(start, solution, tick, cost);
    }
    return FirstOfNoneOrSeveral(start, solution, tick, cost);
}

}  // namespace

SolutionCount SolveFirst(const PuzzleCells& puzzle, PuzzleCells& solution,
                         const ExactSearchTick& tick, ExactSolveCost* cost) {
    ExactSolveCost spent;
    const SolutionCount count = Solve(puzzle, solution, tick, spent);
    if (cost != nullptr) {
        cost->steps += spent.steps;
        cost->queries += spent.queries;
    }
    return count;
}

bool FindFirstSolution(const PuzzleCells& puzzle, PuzzleCells& solution,
                       const ExactSearchTick& tick) {
    return SolveFirst(puzzle, solution, tick) != SolutionCount::NONE;
}
