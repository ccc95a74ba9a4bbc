#include "core/exact_solver.h"

#include <bit>
#include <cstddef>

#include "core/digit_places.h"

// A depth-first search over settled positions (see digit_places.h) that branches where the
// fewest choices are left. Searches that grow past a budget start again with the ties broken
// another way and twice the budget: a search that finds a solution quickly one way can wander
// for long another way, and the restarts cost at most the doubling.

namespace {

// Steps of a search after which it also looks for pigeonhole contradictions at each step:
// costly, so only where the tree has grown.
constexpr std::int64_t MATCH_AFTER_STEPS = 64;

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
Branch ChooseBranch(const DigitPlaces& places) {
    std::array<BandCells, BANDS> pairs{};
    for (std::size_t band = 0; band < BANDS; ++band) {
        pairs[band] = PairCells(places, static_cast<std::int32_t>(band));
    }
    for (std::int32_t band = 0; band < BANDS; ++band) {
        const BandCells cells = pairs[static_cast<std::size_t>(band)];
        if (cells != 0) return CellBranch(places, band, std::countr_zero(cells));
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

// A depth-first search for up to `limit` solutions.
class SolutionSearch {
public:
    SolutionSearch(std::int32_t limit, const ExactSearchTick& tick, ExactSolveCost& cost)
        : limit_(limit), tick_(tick), cost_(cost) {}

    // Searches from a settled position; stops at `limit` solutions.
    void Explore(const DigitPlaces& places) {
        if (++cost_.steps % EXACT_SEARCH_TICK_NODES == 0 && tick_) tick_();
        if (++explored_ > MATCH_AFTER_STEPS && !Matchable(places)) return;
        if (Solved(places)) {
            if (found_ < 2) solutions_[static_cast<std::size_t>(found_)] = CellsOf(places);
            ++found_;
            return;
        }
        const Branch branch = ChooseBranch(places);
        for (std::int32_t k = 0; k < branch.count && found_ < limit_; ++k) {
            const auto& choice = branch.choices[static_cast<std::size_t>(k)];
            DigitPlaces next = places;
            if (Place(next, choice.digit, choice.band, choice.cell) && Settle(next)) Explore(next);
        }
    }

    std::int32_t found() const { return found_; }
    const PuzzleCells& solution(std::size_t index) const { return solutions_[index]; }

private:
    std::int32_t limit_;
    const ExactSearchTick& tick_;
    ExactSolveCost& cost_;
    std::int64_t explored_ = 0;
    std::int32_t found_ = 0;
    std::array<PuzzleCells, 2> solutions_{};
};

// The first solution in reading order: a search that branches on the first open cell, its
// digits in ascending order, so that the first solution it meets is the first of all.
class ReadingOrderSearch {
public:
    ReadingOrderSearch(const ExactSearchTick& tick, ExactSolveCost& cost)
        : tick_(tick), cost_(cost) {}

    bool Explore(const DigitPlaces& places) {
        if (++cost_.steps % EXACT_SEARCH_TICK_NODES == 0 && tick_) tick_();
        if (++explored_ > MATCH_AFTER_STEPS && !Matchable(places)) return false;
        std::int32_t band = 0;
        while (band < BANDS && places.open[static_cast<std::size_t>(band)] == 0) ++band;
        if (band == BANDS) {
            first_ = CellsOf(places);
            return true;
        }
        const std::int32_t cell = std::countr_zero(places.open[static_cast<std::size_t>(band)]);
        for (std::uint32_t digits = DigitsOf(places, band, cell); digits != 0;
             digits &= digits - 1) {
            DigitPlaces next = places;
            if (Place(next, std::countr_zero(digits), band, cell) && Settle(next) &&
                Explore(next)) {
                return true;
            }
        }
        return false;
    }

    const PuzzleCells& first() const { return first_; }

private:
    const ExactSearchTick& tick_;
    ExactSolveCost& cost_;
    std::int64_t explored_ = 0;
    PuzzleCells first_{};
};

PuzzleCells FixInReadingOrder(DigitPlaces places, PuzzleCells best, const ExactSearchTick& tick,
                              ExactSolveCost& cost) {
    ReadingOrderSearch search(tick, cost);
    ++cost.queries;
    if (!search.Explore(places)) return best;
    return search.first();
}

}  // namespace

SolutionCount SolveFirst(const PuzzleCells& puzzle, PuzzleCells& solution,
                         const ExactSearchTick& tick, ExactSolveCost* cost) {
    ExactSolveCost spent;
    DigitPlaces start;
    if (!StartPlaces(puzzle, start)) return SolutionCount::NONE;
    SolutionSearch search(2, tick, spent);
    search.Explore(start);
    SolutionCount count = SolutionCount::NONE;
    if (search.found() == 1) {
        solution = search.solution(0);
        count = SolutionCount::ONE;
    } else if (search.found() > 1) {
        const PuzzleCells& first = search.solution(0);
        const PuzzleCells& second = search.solution(1);
        solution = FixInReadingOrder(start, second < first ? second : first, tick, spent);
        count = SolutionCount::SEVERAL;
    }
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

std::int32_t CountSolutions(const PuzzleCells& puzzle, std::int32_t limit,
                            const ExactSearchTick& tick) {
    DigitPlaces start;
    if (limit <= 0 || !StartPlaces(puzzle, start)) return 0;
    ExactSolveCost spent;
    SolutionSearch search(limit, tick, spent);
    search.Explore(start);
    return search.found() < limit ? search.found() : limit;
}
