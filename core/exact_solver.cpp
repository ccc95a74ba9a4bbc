#include "core/exact_solver.h"

#include <bit>
#include <cstddef>

#include "core/digit_places.h"

// A depth-first search over settled positions (see digit_places.h) that branches where the
// fewest choices are left. Searches that grow past a budget start again with the ties broken
// another way and twice the budget: a search that finds a solution quickly one way can wander
// for long another way, and the restarts cost at most the doubling.

namespace {

// Steps a first attempt may take: more than almost every puzzle needs in all.
constexpr std::int64_t FIRST_BUDGET = 2048;

// Steps of a search after which it also looks for pigeonhole contradictions at each step:
// costly, so only where the tree has grown.
constexpr std::int64_t MATCH_AFTER_STEPS = 64;

// A small generator for breaking ties: xorshift; 0 keeps the first of every tie.
class TieBreaker {
public:
    explicit TieBreaker(std::uint32_t seed) : state_(seed) {}

    // A number below `count`; 0 when the breaker was seeded with 0 or `count` is 0.
    std::uint32_t Below(std::uint32_t count) {
        if (state_ == 0 || count == 0) return 0;
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ % count;
    }

private:
    std::uint32_t state_;
};

// The places one of which must hold a digit: the digits of one cell, or the cells of one digit
// in a row, column or box.
struct Branch {
    struct Choice {
        std::int32_t digit;
        std::int32_t band;
        std::int32_t cell;
    };
    std::array<Choice, 9> choices{};
    std::int32_t count = 0;

    void Add(std::int32_t digit, std::int32_t band, std::int32_t cell) {
        choices[static_cast<std::size_t>(count++)] = {digit, band, cell};
    }
};

Branch CellBranch(const DigitPlaces& places, std::int32_t band, std::int32_t cell) {
    Branch branch;
    for (std::uint32_t digits = DigitsOf(places, band, cell); digits != 0; digits &= digits - 1) {
        branch.Add(std::countr_zero(digits), band, cell);
    }
    return branch;
}

// A cell with two digits left when there is one, else the cell or the digit in a unit with
// the fewest places left.
Branch ChooseBranch(const DigitPlaces& places, TieBreaker& ties) {
    std::array<BandCells, BANDS> pairs{};
    std::uint32_t pairCount = 0;
    for (std::size_t band = 0; band < BANDS; ++band) {
        pairs[band] = PairCells(places, static_cast<std::int32_t>(band));
        pairCount += static_cast<std::uint32_t>(std::popcount(pairs[band]));
    }
    if (pairCount != 0) {
        std::uint32_t skip = ties.Below(pairCount);
        for (std::int32_t band = 0; band < BANDS; ++band) {
            for (BandCells cells = pairs[static_cast<std::size_t>(band)]; cells != 0;
                 cells &= cells - 1) {
                if (skip-- == 0) return CellBranch(places, band, std::countr_zero(cells));
            }
        }
    }

    const UnitPlaces unit = NarrowestUnit(places);
    std::int32_t fewest = unit.count;
    std::int32_t cellBand = -1;
    std::int32_t cellIndex = 0;
    for (std::int32_t band = 0; band < BANDS && fewest != 2; ++band) {
        for (BandCells open = places.open[static_cast<std::size_t>(band)]; open != 0;
             open &= open - 1) {
            const std::int32_t cell = std::countr_zero(open);
            const std::int32_t count = std::popcount(DigitsOf(places, band, cell));
            if (fewest == 0 || count < fewest) {
                fewest = count;
                cellBand = band;
                cellIndex = cell;
            }
        }
    }
    if (cellBand >= 0) return CellBranch(places, cellBand, cellIndex);
    Branch branch;
    for (std::int32_t band = 0; band < BANDS; ++band) {
        for (BandCells cells = unit.cells[static_cast<std::size_t>(band)]; cells != 0;
             cells &= cells - 1) {
            branch.Add(unit.digit, band, std::countr_zero(cells));
        }
    }
    return branch;
}

// One attempt of a search for up to `limit` solutions, within a budget of steps.
class SolutionSearch {
public:
    SolutionSearch(std::int32_t limit, std::int64_t budget, std::uint32_t seed,
                   const ExactSearchTick& tick, std::int64_t& steps)
        : limit_(limit), budget_(budget), ties_(seed), tick_(tick), steps_(steps) {}

    // Searches from a settled position; stops at `limit` solutions or when the budget is spent.
    void Explore(DigitPlaces places) {
        if (++steps_ % EXACT_SEARCH_TICK_NODES == 0 && tick_) tick_();
        if (++explored_ > budget_) {
            gaveUp_ = true;
            return;
        }
        if (explored_ > MATCH_AFTER_STEPS && !Matchable(places)) return;
        if (Solved(places)) {
            if (found_ < 2) solutions_[static_cast<std::size_t>(found_)] = CellsOf(places);
            ++found_;
            return;
        }
        const Branch branch = ChooseBranch(places, ties_);
        const std::uint32_t first = ties_.Below(static_cast<std::uint32_t>(branch.count));
        for (std::int32_t k = 0; k < branch.count && !Over(); ++k) {
            const auto& choice = branch.choices[(first + static_cast<std::uint32_t>(k)) %
                                                static_cast<std::uint32_t>(branch.count)];
            DigitPlaces next = places;
            if (Place(next, choice.digit, choice.band, choice.cell) && Settle(next)) Explore(next);
        }
    }

    // True when the attempt stopped at its budget, so that its count says nothing.
    bool gaveUp() const { return gaveUp_; }
    std::int32_t found() const { return found_; }
    const PuzzleCells& solution(std::size_t index) const { return solutions_[index]; }

private:
    bool Over() const { return found_ >= limit_ || gaveUp_; }

    std::int32_t limit_;
    std::int64_t budget_;
    TieBreaker ties_;
    const ExactSearchTick& tick_;
    std::int64_t& steps_;  // steps of every attempt, for the ticks
    std::int64_t explored_ = 0;
    bool gaveUp_ = false;
    std::int32_t found_ = 0;
    std::array<PuzzleCells, 2> solutions_{};
};

// Searches a settled position for up to `limit` solutions, starting again with a new order and
// twice the budget whenever an attempt spends its own; the last attempt always ends by itself.
SolutionSearch SearchToEnd(const DigitPlaces& places, std::int32_t limit,
                           const ExactSearchTick& tick, std::int64_t& steps) {
    std::int64_t budget = FIRST_BUDGET;
    for (std::uint32_t attempt = 0;; ++attempt) {
        SolutionSearch search(limit, budget, attempt * 2654435761U, tick, steps);
        search.Explore(places);
        if (!search.gaveUp()) return search;
        budget *= 2;
    }
}

// Fixes the open cells in reading order, each to the smallest digit that still leaves a
// solution, starting from `best`, a solution of `places`: the first solution in that order.
// One search asks whether any smaller digit is left for a cell; each answer either lowers the
// cell's digit or rules out all smaller ones at once.
PuzzleCells FixInReadingOrder(DigitPlaces places, PuzzleCells best, const ExactSearchTick& tick,
                              std::int64_t& steps) {
    for (std::int32_t index = 0; index < 81; ++index) {
        const std::int32_t band = index / 27;
        const std::int32_t cell = index % 27;
        if ((places.open[static_cast<std::size_t>(band)] >> cell & 1U) == 0) continue;
        for (;;) {
            const std::int32_t digit = best[static_cast<std::size_t>(index)] - 1;
            const std::uint32_t smaller = DigitsOf(places, band, cell) & ((1U << digit) - 1);
            if (smaller == 0) break;
            DigitPlaces trial = places;
            KeepDigits(trial, band, cell, smaller);
            if (!Settle(trial)) break;
            const SolutionSearch search = SearchToEnd(trial, 1, tick, steps);
            if (search.found() == 0) break;
            best = search.solution(0);
        }
        // `best` keeps every cell fixed so far, so its digit here still leaves a solution.
        Place(places, best[static_cast<std::size_t>(index)] - 1, band, cell);
        Settle(places);
    }
    return best;
}

}  // namespace

SolutionCount SolveFirst(const PuzzleCells& puzzle, PuzzleCells& solution,
                         const ExactSearchTick& tick, ExactSolveCost* cost) {
    DigitPlaces start;
    if (!StartPlaces(puzzle, start)) return SolutionCount::NONE;
    std::int64_t steps = 0;
    const SolutionSearch search = SearchToEnd(start, 2, tick, steps);
    SolutionCount count = SolutionCount::NONE;
    if (search.found() == 1) {
        solution = search.solution(0);
        count = SolutionCount::ONE;
    } else if (search.found() > 1) {
        const PuzzleCells& first = search.solution(0);
        const PuzzleCells& second = search.solution(1);
        solution = FixInReadingOrder(start, second < first ? second : first, tick, steps);
        count = SolutionCount::SEVERAL;
    }
    if (cost != nullptr) cost->steps += steps;
    return count;
}

bool FindFirstSolution(const PuzzleCells& puzzle, PuzzleCells& solution,
                       const ExactSearchTick& tick) {
    return SolveFirst(puzzle, solution, tick) != SolutionCount::NONE;
}

std::int32_t CountSolutions(const PuzzleCells& puzzle, std::int32_t limit,
                            const ExactSearchTick& tick) {
    DigitPlaces start;
    if (limit <= 0 || !StartPlaces(puzzle, start)) return 0;
    std::int64_t steps = 0;
    const SolutionSearch search = SearchToEnd(start, limit, tick, steps);
    return search.found() < limit ? search.found() : limit;
}
