#include "core/exact/exact_solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/exact/digit_places.h"

// Depth-first searches over settled positions (see digit_places.h) that branch on one choice
// at a time, first with it and then without it, in four orders:
// - on the cell with the fewest digits (of the cells with two, the one with the most open
//   peers, its digit with more room first);
// - on the band or stack with the fewest patterns left (row-box, column-band) and its digit
//   with the fewest: whether its place in one of the band's rows lies in one box, or in one of
//   the stack's boxes in one column (a board can be hard across and easy down);
// - the same, with the row and the boxes drawn at random, starting again with new draws after
//   runs of steps that follow the Luby sequence;
// - on the first open cell in reading order, its digits in ascending order, so that the first
//   solution it meets is the first in that order.
// A board with one solution or none is answered by the first search to end its count to two.
// Of several solutions the first in reading order is the one the search in reading order met,
// if it met one, or else comes from a fix-up of any solution found: the open cells in reading
// order, each fixed to the smallest digit that still leaves a solution, each a question. A count
// up to a limit is the search on cells alone (Count()), since the one that draws starts again
// and would meet its solutions again.
//
// Why each part is there (the argument in exact_solver.h, the measurements in the README): every
// position is settled before it is searched, so a search branches only where singles and the
// row-box and column-band patterns leave a real choice. A search that has grown and keeps meeting
// dead ends also settles the triads across digits and checks rows, columns and boxes for a
// pigeonhole contradiction (digits with fewer cells left between them than there are digits), which
// no settling sees and which can hide under thousands of steps. On most boards the check never
// prunes and costs more than the settling, and on some it prunes again and again: so a search backs
// off from it, the gap to its next check doubling after each check that prunes nothing, until it
// first prunes, and checks at each deep step from then on (a count checks at each from the start).
// A question starts with the search likeliest to end it alone, for a bounded number of steps, so
// that the common boards pay for one search. A question that outlasts it is settled harder, probed
// cell by cell (each digit tried, a digit that settles to a contradiction taken) and checked for
// pigeonhole contradictions, and the search on cells takes it alone for HARD_LEAD_ALONE_STEPS; only
// a question that outlasts that too is one where the order matters, and the other three join,
// taking turns with it (it keeps half the turns, LEAD_TURNS). If they take long on a question about
// a cell, each digit of the cell is probed on its own, placed and settled harder and probed in
// turn, and the digits left are asked about one at a time, from the smallest, since digits that no
// search refutes together often fall one by one. A choice that a search refutes before it has met
// any solution is left at once for every digit with the same places as the choice's: such digits
// (left out by the givens, and not yet told apart on the search's path) can trade places in the
// position, so a board that leaves out k of them is not searched once for each of their k!
// renamings. Where the answer is yes, how long a fixed order takes to meet a solution is mostly
// luck, and a climb finds the boards that are slow for every fixed order at once; the search that
// draws, seeded by the position, does not depend on that luck, and with restarts after Luby's runs
// it takes within a log factor of the best run length for the board. Where the answer is no,
// restarts only throw work away, and the three searches that never start again end it, each on
// choices of another kind: a proof that is long in one order can be short in another. A board with
// fewer givens than any puzzle with one solution needs no count.

namespace {

// Steps and dead ends of a search after which it also settles the triads (and a count checks
// for pigeonhole contradictions) at each step: costly, so only where the tree has grown and keeps
// meeting dead ends (a search that walks straight to a solution, as on the empty board, gains
// nothing from them), or from the first step where the answer is likely a proof.
constexpr std::int64_t DEEP_AFTER_STEPS = 32;
constexpr std::int64_t DEEP_AFTER_DEAD_ENDS = 16;

// Every digit, bit digit.
constexpr std::uint32_t ALL_DIGITS = (1U << DIGITS) - 1;

// Steps a search takes alone before the others join it: most boards end within them, and a
// search that has not ended by then is as likely to be lost in a barren branch as near its
// end. A question of the fix-up first gives the search in reading order a short start, since
// its answer ends the fix-up, then the one on cells, which answers most of the rest; both turn
// deep only once they have grown, since the fix-up's questions are mostly quick and on sparse
// boards mostly yes, where the triads cost more than they save.
constexpr std::int64_t ALONE_STEPS = 128;
constexpr std::int64_t QUESTION_READING_STEPS = 32;
constexpr std::int64_t QUESTION_CELLS_STEPS = 100;

// Steps a count takes on the position as its givens settle before it starts afresh on the
// position settled harder: every 17-clue puzzle's count ends within them (in 68 steps at
// most), and the harder settling would cost such a count more than its whole search.
constexpr std::int64_t COUNT_PLAIN_STEPS = 128;

// Steps of a hard question about a cell after which its cell's digits are probed, and asked
// about, one by one.
constexpr std::int64_t CELL_PROBE_AFTER_STEPS = 128;

// Steps that the search on cells takes alone on a hard question before the other three orders
// join it: a question that ends within them pays for one search, and one that outlasts them
// pays at most four times the steps of the order that suits it best.
constexpr std::int64_t HARD_LEAD_ALONE_STEPS = 256;

// Of every six turns of a hard question's four searches, the ones the search on cells takes:
// half, since it ends most hard questions first (most of them are proofs, which the drawn order's
// restarts throw away), while each other order still takes a sixth, so that a question costs
// at most six times the steps of the best of them.
constexpr std::size_t LEAD_TURNS = 3;

// No board with fewer givens has exactly one solution (McGuire, Tugemann and Civario, 2012):
// such a board has none or several, and only the first of them is to be found.
constexpr std::int32_t FEWEST_GIVENS_OF_ONE_SOLUTION = 17;

// A digit in one cell that a search can branch on: the cell of bit `bit` of band `band`.
struct CellChoice {
    std::int32_t digit;
    std::int32_t band;
    std::int32_t bit;
};

// What a search branches on: a digit in a cell, or a split of a digit's places (digit_places.h).
using Choice = std::variant<CellChoice, PatternChoice>;

// The position with `choice` taken; false when that is a contradiction at once. Settle follows
// up.
bool Take(DigitPlaces& places, const Choice& choice) {
    if (const auto* cell = std::get_if<CellChoice>(&choice)) {
        return Place(places, cell->digit, cell->band, cell->bit);
    }
    const auto& split = std::get<PatternChoice>(choice);
    KeepPlaces(places, split.digit, split.band, ~split.line | split.part);
    return true;
}

// The position with `choice` left: the cell without the digit, or the digit's place in the line
// outside the part. Settle follows up.
void Leave(DigitPlaces& places, const Choice& choice) {
    if (const auto* cell = std::get_if<CellChoice>(&choice)) {
        KeepDigits(places, cell->band, cell->bit, ALL_DIGITS & ~(1U << cell->digit));
        return;
    }
    const auto& split = std::get<PatternChoice>(choice);
    KeepPlaces(places, split.digit, split.band, ~split.part);
}

// The position `without` the choice, also left for every other digit with the same places
// as the choice's digit in `position`: two such digits can trade places in the position, so a
// choice refuted for one is refuted for the other. Only where the choice met no solution, as
// in a search that has found none.
void LeaveForAlike(DigitPlaces& without, const DigitPlaces& position, const Choice& choice) {
    const std::int32_t digit = std::visit([](const auto& one) { return one.digit; }, choice);
    const auto d = static_cast<std::size_t>(digit);
    for (std::size_t other = 0; other < DIGITS; ++other) {
        bool alike = other != d;
        for (std::size_t band = 0; band < BANDS && alike; ++band) {
            alike = position.bands[band][other] == position.bands[band][d];
        }
        if (!alike) continue;
        Choice same = choice;
        std::visit([&](auto& one) { one.digit = static_cast<std::int32_t>(other); }, same);
        Leave(without, same);
    }
}

CellChoice FirstDigitOf(const DigitPlaces& places, std::int32_t band, std::int32_t bit) {
    return {std::countr_zero(DigitsOf(places, band, bit)), band, bit};
}

// The smallest digit of the first open cell in reading order.
CellChoice FirstOpenCell(const DigitPlaces& places) {
    std::int32_t band = 0;
    while (places.open[static_cast<std::size_t>(band)] == 0) ++band;
    return FirstDigitOf(places, band,
                        std::countr_zero(places.open[static_cast<std::size_t>(band)]));
}

// The first open cell in reading order with exactly `count` digits left, as band and bit;
// band -1 when there is none.
std::pair<std::int32_t, std::int32_t> FirstCellWith(const DigitPlaces& places, std::int32_t count) {
    for (std::int32_t band = 0; band < BANDS; ++band) {
        const BandCells cells = CellsWithDigitCount(places, band, count);
        if (cells != 0) return {band, std::countr_zero(cells)};
    }
    return {-1, 0};
}

// The busiest cell with two digits left, or else the first cell in reading order with the
// fewest digits left. Of a cell's two digits the one with more open places on the board is
// tried first, the smaller on a tie: it leaves the most room, so that where a solution is
// there the search is likelier to walk into it.
CellChoice NarrowestCell(const DigitPlaces& places) {
    if (const auto [band, bit] = BusiestPairCell(places); band >= 0) {
        const std::uint32_t digits = DigitsOf(places, band, bit);
        const int smaller = std::countr_zero(digits);
        const int larger = std::countr_zero(digits & (digits - 1));
        const bool roomier = OpenPlaces(places, larger) > OpenPlaces(places, smaller);
        return {roomier ? larger : smaller, band, bit};
    }
    for (std::int32_t count = 3; count <= DIGITS; ++count) {
        if (const auto [band, bit] = FirstCellWith(places, count); band >= 0) {
            return FirstDigitOf(places, band, bit);
        }
    }
    return FirstOpenCell(places);
}

// Steps of the first run of a search that starts again, and the unit of the later ones.
constexpr std::int64_t RESTART_UNIT = 64;

// The Luby sequence 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, ... (run 1 on): runs that grow while the
// short ones come back, within a log factor of the best fixed run length for every board.
std::int64_t Luby(std::int64_t run) {
    // The sequence is made of blocks of sizes 2^k - 1, each the one before twice and then
    // 2^(k-1): find the smallest block that holds the run, then the run within it.
    std::int64_t index = run - 1;
    std::int64_t size = 1;
    std::int64_t level = 0;
    while (size < index + 1) {
        size = 2 * size + 1;
        ++level;
    }
    while (size - 1 != index) {
        size = (size - 1) / 2;
        --level;
        index %= size;
    }
    return std::int64_t{1} << level;
}

// A seed for the draws of a search from its position, so that boards that differ in a given
// draw unrelated numbers, and one board always the same.
std::uint64_t SeedOf(const DigitPlaces& places) {
    std::uint64_t seed = 0xCBF29CE484222325ULL;
    for (const auto& words : places.bands) {
        for (const BandCells word : words) seed = (seed ^ word) * 0x100000001B3ULL;
    }
    return seed;
}

// Takes from an open cell of a probed position each digit whose placement leaves a position
// that settles, probed and checked for pigeonholes, to a contradiction; false when no digit is
// left. A question about several digits of a cell is often refuted so, digit by digit, where
// every search on the digits together takes thousands of steps.
bool ProbeDigitsOf(DigitPlaces& places, std::int32_t band, std::int32_t bit) {
    if ((places.open[static_cast<std::size_t>(band)] >> bit & 1U) == 0) return true;
    const std::uint32_t digits = DigitsOf(places, band, bit);
    std::uint32_t kept = 0;
    for (std::uint32_t left = digits; left != 0; left &= left - 1) {
        const int digit = std::countr_zero(left);
        DigitPlaces trial = places;
        if (Place(trial, digit, band, bit) && Settle(trial, Triads::FOLLOWED) && Probe(trial) &&
            Matchable(trial)) {
            kept |= 1U << digit;
        }
    }
    if (kept == digits) return true;
    KeepDigits(places, band, bit, kept);
    return kept != 0 && Settle(places, Triads::FOLLOWED) && Matchable(places);
}

// When a search's steps settle deep: the triads too, and Hall's condition where it is checked.
enum class Propagation : std::uint8_t {
    DEEP_WHEN_GROWN,  // once the search has grown and keeps meeting dead ends (see Deep())
    DEEP_FROM_START,  // from its first step
    // once the search has grown, for as long as it keeps meeting dead ends and no solution
    // (see Count())
    DEEP_WHILE_BARREN,
};

// Whether the deep steps of a search check Hall's condition (Matchable): at each of them; backing
// off until it first prunes, the gap between checks doubling after each that prunes nothing up to
// HALL_GAP_MOST steps, and at each deep step from then on; or never.
enum class HallCheck : std::uint8_t { CHECKED, BACKING_OFF, SKIPPED };

// The longest gap between two checks of Hall's condition backing off: where the check never
// prunes it then costs a sixty-fourth of what it would at every step.
constexpr std::int64_t HALL_GAP_MOST = 64;

// What the searches of one solve share: what they cost.
struct SolveWork {
    ExactSolveCost cost;
};

// Which solutions a search keeps: the first two it meets, or none, as a count needs.
enum class Kept : std::uint8_t { FIRST_TWO, NONE };

// A depth-first search for up to `limit` solutions of a settled position, a step at a time, so
// that searches can take turns.
class SteppedSearch {
public:
    enum class Order : std::uint8_t {
        CELLS,     // the cell with the fewest digits left
        PATTERNS,  // the band or stack with the fewest patterns left, its digit with the fewest
        READING,   // the first open cell in reading order, its digits in ascending order
        // as PATTERNS, but the row (box) and the split drawn at random, and the search
        // started again with new draws after each run of RESTART_UNIT times the Luby sequence
        DRAWN,
    };

    // A search of `start` in `order` for up to `limit` solutions, keeping the first two or none
    // as `kept` says; DRAWN, which may meet a solution again after a restart, only keeping them
    // and for a limit of two at most.
    SteppedSearch(const DigitPlaces& start, Order order, std::int64_t limit,
                  const ExactSearchTick& tick, SolveWork& work,
                  Propagation propagation = Propagation::DEEP_WHEN_GROWN,
                  HallCheck hallCheck = HallCheck::CHECKED, Kept kept = Kept::FIRST_TWO)
        : order_(order),
          limit_(limit),
          tick_(tick),
          work_(work),
          propagation_(propagation),
          hallCheck_(hallCheck),
          kept_(kept) {
        if (order_ == Order::DRAWN) {
            root_ = start;
            draws_ = SeedOf(start);
            runLeft_ = RESTART_UNIT;
        }
        Enter(start);
    }

    // True when the search has found `limit` solutions or been through every branch.
    bool Done() const { return frames_.empty() || found_ >= limit_; }

    // Tries the deepest open choice, then the position without it, then leaves the choice.
    void Step() {
        if (order_ == Order::DRAWN && --runLeft_ < 0) {
            frames_.clear();
            runLeft_ = RESTART_UNIT * Luby(++runs_);
            Enter(root_);
            return;
        }
        Frame& frame = frames_.back();
        const Choice choice = frame.choice;
        if (frame.tried) {
            // Without the choice the position is a new one, with a choice of its own: the
            // frame gives way to it.
            DigitPlaces without = frame.places;
            Leave(without, choice);
            if (found_ == 0) LeaveForAlike(without, frame.places, choice);
            const bool settled = SettleAsDeep(without, frame.places);
            frames_.pop_back();
            if (settled) {
                Enter(without);
            } else {
                ++deadEnds_;
                ++deadEndsSinceSolution_;
            }
            return;
        }
        frame.tried = true;
        DigitPlaces next = frame.places;
        if (Take(next, choice) && SettleAsDeep(next, frame.places)) {
            Enter(next);
        } else {
            ++deadEnds_;
            ++deadEndsSinceSolution_;
        }
    }

    bool reading() const { return order_ == Order::READING; }
    std::int64_t found() const { return found_; }
    // The solution met `index`-th (0 or 1), when the search keeps them and met it.
    const PuzzleCells& solution(std::size_t index) const { return solutions_[index]; }

private:
    // A position and the choice it branches on: first with the choice, then without it.
    struct Frame {
        DigitPlaces places;
        Choice choice;
        bool tried;
    };

    // Whether the search has grown so far that it settles harder at each step.
    bool Deep() const {
        switch (propagation_) {
            case Propagation::DEEP_FROM_START:
                return true;
            case Propagation::DEEP_WHILE_BARREN:
                return entered_ > DEEP_AFTER_STEPS && deadEndsSinceSolution_ > DEEP_AFTER_DEAD_ENDS;
            case Propagation::DEEP_WHEN_GROWN:
                break;
        }
        return entered_ > DEEP_AFTER_STEPS && deadEnds_ > DEEP_AFTER_DEAD_ENDS;
    }

    // Settles a position, with the triads and a check for pigeonhole contradictions once the
    // search is deep; false on a contradiction.
    bool SettleAsDeep(DigitPlaces& places, const DigitPlaces& parent) {
        if (!Deep()) return Settle(places);
        if (!Settle(places, Triads::FOLLOWED)) return false;
        switch (hallCheck_) {
            case HallCheck::SKIPPED:
                return true;
            case HallCheck::BACKING_OFF:
                if (--hallWait_ > 0) return true;
                if (Matchable(places, &parent)) {
                    if (!hallPruned_) hallGap_ = std::min(2 * hallGap_, HALL_GAP_MOST);
                    hallWait_ = hallGap_;
                    return true;
                }
                hallGap_ = 1;
                hallWait_ = 1;
                hallPruned_ = true;
                return false;
            case HallCheck::CHECKED:
                break;
        }
        return Matchable(places, &parent);
    }
    // Counts a settled position: a solution, a dead end, or a choice to go into.
    void Enter(const DigitPlaces& places) {
        if (++work_.cost.steps % EXACT_SEARCH_TICK_NODES == 0 && tick_) tick_();
        ++entered_;
        if (Solved(places)) {
            deadEndsSinceSolution_ = 0;
            if (kept_ == Kept::NONE) {
                ++found_;
                return;
            }
            const PuzzleCells cells = CellsOf(places);
            // A run after a restart may meet again what an earlier run found.
            if (found_ == 1 && cells == solutions_[0]) return;
            if (found_ < 2) solutions_[static_cast<std::size_t>(found_)] = cells;
            ++found_;
            return;
        }
        // Room for a deep search at the first frame, not one growth at a time; none for a
        // search that its first position ends.
        if (frames_.capacity() == 0) frames_.reserve(32);
        frames_.push_back({places, ChoiceIn(places), false});
    }

    Choice ChoiceIn(const DigitPlaces& places) {
        switch (order_) {
            case Order::DRAWN:
                if (const PatternChoice split = FewestPatterns(places, Draw()); split.digit >= 0) {
                    return split;
                }
                return NarrowestCell(places);
            case Order::CELLS:
                return NarrowestCell(places);
            case Order::PATTERNS:
                if (const PatternChoice split = FewestPatterns(places); split.digit >= 0) {
                    return split;
                }
                return NarrowestCell(places);
            case Order::READING:
                break;
        }
        return FirstOpenCell(places);
    }

    // A draw of 32 random bits (splitmix64), never 0, which FewestPatterns takes for its
    // first row and box.
    std::uint32_t Draw() {
        std::uint64_t z = (draws_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32) | 1U;
    }

    Order order_;
    std::int64_t limit_;
    const ExactSearchTick& tick_;
    SolveWork& work_;
    Propagation propagation_;
    HallCheck hallCheck_;
    Kept kept_;
    std::int64_t entered_ = 0;
    std::int64_t deadEnds_ = 0;  // choices, taken or left, that settled to a contradiction
    std::int64_t deadEndsSinceSolution_ = 0;  // for DEEP_WHILE_BARREN
    std::int64_t found_ = 0;
    // For BACKING_OFF: the deep steps from one check to the next, those left to the next, and
    // whether a check has pruned in this search.
    std::int64_t hallGap_ = 1;
    std::int64_t hallWait_ = 1;
    bool hallPruned_ = false;
    std::array<PuzzleCells, 2> solutions_{};
    std::vector<Frame> frames_;
    // For DRAWN: the position to start again from, the state of the draws, the steps left in
    // this run and the runs so far.
    DigitPlaces root_{};
    std::uint64_t draws_ = 0;
    std::int64_t runLeft_ = 0;
    std::int64_t runs_ = 1;
};

// The searches of one question, each for up to `limit` solutions of `position`, stepped in
// turn until one of them is done. First `openers` take it alone one after another, each for
// its steps: the searches most likely to end the question by themselves. A question that
// outlasts them is a hard one: all four searches start again, deep from their first step, from
// the position settled harder (triads too, then probed and checked for pigeonholes), which
// throws away no more than those starts.
class Question {
public:
    // A search that takes a question alone before the others join: its order and its steps.
    struct Opener {
        SteppedSearch::Order order;
        std::int64_t steps;
        Propagation propagation = Propagation::DEEP_WHEN_GROWN;
        HallCheck hallCheck = HallCheck::BACKING_OFF;
    };

    // A cell the question is about, as its band and its bit there: a hard question about one
    // that lasts probes each of its digits deeply and asks about them one at a time.
    struct AboutCell {
        std::int32_t band;
        std::int32_t bit;
    };

    Question(const DigitPlaces& position, std::int32_t limit, std::initializer_list<Opener> openers,
             const ExactSearchTick& tick, SolveWork& work,
             std::optional<AboutCell> cell = std::nullopt) {
        for (const Opener& opener : openers) {
            searches_[0].emplace(position, opener.order, limit, tick, work, opener.propagation,
                                 opener.hallCheck);
            for (std::int64_t step = 0; step < opener.steps && !searches_[0]->Done(); ++step) {
                searches_[0]->Step();
            }
            if (searches_[0]->Done()) {
                answered_ = 0;
                return;
            }
        }
        DigitPlaces harder = position;
        if (!Settle(harder, Triads::FOLLOWED) || !Probe(harder) || !Matchable(harder)) {
            refuted_ = true;
            return;
        }
        hard_.emplace(Hard{harder, harder, limit, tick, work, cell});
        StartHard(harder);
    }

    // Steps the next search, unless one of them is done.
    void Step() {
        if (Done()) return;
        if (++hard_->leadSteps <= HARD_LEAD_ALONE_STEPS) {
            // The search on cells alone until it has shown that the question is hard for it;
            // then the other three join it, each a step in turn.
            if (hard_->leadSteps == HARD_LEAD_ALONE_STEPS) JoinOthers();
            if (!searches_[0]->Done()) searches_[0]->Step();
            Answered();
            return;
        }
        if (hard_->cell && ++hard_->steps == CELL_PROBE_AFTER_STEPS) {
            // Long for its searches: the cell's digits are probed one by one, and what is left
            // is asked about one digit at a time, from the smallest, each a hard question of
            // its own: digits that are slow to refute together are often quick to refute
            // apart.
            hard_->splitByDigit = true;
            if (!ProbeDigitsOf(hard_->position, hard_->cell->band, hard_->cell->bit)) {
                refuted_ = true;
                return;
            }
            hard_->digitsLeft = DigitsOf(hard_->position, hard_->cell->band, hard_->cell->bit);
            if (!AskNextDigit()) return;
        }
        // LEAD_TURNS turns of the search on cells, then one of each other search.
        const std::size_t next = turn_ < LEAD_TURNS ? 0 : turn_ - LEAD_TURNS + 1;
        turn_ = (turn_ + 1) % (LEAD_TURNS + searches_.size() - 1);
        SteppedSearch& mover = *searches_[next];
        if (!mover.Done()) mover.Step();
        Answered();
    }

    bool Done() const { return answered_ >= 0 || refuted_; }
    // Once Done(): the solutions found by the search that is done, up to its limit.
    std::int64_t found() const { return refuted_ ? 0 : answer().found(); }
    const PuzzleCells& solution(std::size_t index) const { return answer().solution(index); }
    // Once Done(): whether the search that is done is the one in reading order.
    bool answeredInReadingOrder() const { return !refuted_ && answer().reading(); }
    // Once Done(): whether the question's cell was asked about one digit at a time, from the
    // smallest, so that each digit below the one of a solution it found leaves none.
    bool splitByDigit() const { return hard_ && hard_->splitByDigit; }
    // The search in reading order; none when the question ended before it joined.
    const SteppedSearch* reading() const {
        for (const auto& search : searches_) {
            if (search && search->reading()) return &*search;
        }
        return nullptr;
    }

private:
    const SteppedSearch& answer() const { return *searches_[static_cast<std::size_t>(answered_)]; }

    // A hard question: its position settled harder, the position its searches start from (a
    // digit of its cell once it is asked about one digit at a time), what they are given, the
    // cell it is about if any, the steps of its searches taking turns, and the steps of the one
    // on cells since the last start.
    struct Hard {
        DigitPlaces position;
        DigitPlaces searched;
        std::int32_t limit;
        const ExactSearchTick& tick;
        SolveWork& work;
        std::optional<AboutCell> cell;
        std::int64_t steps = 0;
        std::int64_t leadSteps = 0;
        // Once its cell is asked about one digit at a time: the digits not asked yet, bit digit.
        std::uint32_t digitsLeft = 0;
        bool splitByDigit = false;  // whether its cell has been asked about one digit at a time
    };

    // Starts the hard question's search on cells on `position`, deep from its first step; the
    // other three join it once it has taken HARD_LEAD_ALONE_STEPS.
    void StartHard(const DigitPlaces& position) {
        hard_->searched = position;
        for (auto& search : searches_) search.reset();
        searches_[0].emplace(position, SteppedSearch::Order::CELLS, hard_->limit, hard_->tick,
                             hard_->work, Propagation::DEEP_FROM_START, HallCheck::BACKING_OFF);
        hard_->leadSteps = 0;
        turn_ = 0;
        Answered();
    }

    // Starts the other three searches of the hard question, on the position the one on cells
    // started from.
    void JoinOthers() {
        using Order = SteppedSearch::Order;
        std::size_t next = 1;
        for (const Order order : {Order::PATTERNS, Order::READING, Order::DRAWN}) {
            searches_[next++].emplace(hard_->searched, order, hard_->limit, hard_->tick,
                                      hard_->work, Propagation::DEEP_FROM_START,
                                      HallCheck::BACKING_OFF);
        }
    }

    // Starts the searches on the cell's smallest digit not asked about yet; false, with the
    // question refuted, when every digit left settles to a contradiction. Each digit's position
    // is probed again from the position narrowed to the digits that held rather than taken from
    // the tries of ProbeDigitsOf (on all climbed boards: the same work in all, and 3,212 steps
    // on the worst against 3,444).
    bool AskNextDigit() {
        while (hard_->digitsLeft != 0) {
            const std::uint32_t digit = hard_->digitsLeft & (~hard_->digitsLeft + 1);
            hard_->digitsLeft &= ~digit;
            DigitPlaces one = hard_->position;
            KeepDigits(one, hard_->cell->band, hard_->cell->bit, digit);
            if (Settle(one, Triads::FOLLOWED) && Probe(one) && Matchable(one)) {
                StartHard(one);
                return true;
            }
        }
        refuted_ = true;
        return false;
    }

    // Takes the answer of the first search that is done, unless it ruled out one digit of a
    // cell asked about one at a time and others are left: then the next one is asked. The
    // digits go from the smallest, so that a solution in reading order is still the first.
    void Answered() {
        for (std::size_t k = 0; k < searches_.size(); ++k) {
            if (searches_[k] && searches_[k]->Done()) {
                if (hard_ && hard_->digitsLeft != 0 && searches_[k]->found() == 0) {
                    AskNextDigit();
                    return;
                }
                answered_ = static_cast<std::int32_t>(k);
                return;
            }
        }
    }

    std::array<std::optional<SteppedSearch>, 4> searches_;
    std::size_t turn_ = 0;
    std::int32_t answered_ = -1;
    bool refuted_ = false;  // the harder settling found a contradiction
    std::optional<Hard> hard_;
};

// The first solution of a position in reading order, from `best`, one of its solutions, a step
// at a time: the open cells in reading order, each fixed to the smallest digit that still
// leaves a solution. For a cell, one question asks whether any digit smaller than best's is
// left. Where the search in reading order answers yes, its solution is the first of all, since
// it is the first of a position that holds it; where another one does, its solution is a
// better `best`; a search that ends without one rules out every smaller digit at once.
class FixUp {
public:
    FixUp(const DigitPlaces& start, const PuzzleCells& best, const ExactSearchTick& tick,
          SolveWork& work)
        : places_(start), best_(best), tick_(tick), work_(work) {
        Ask();
    }

    bool Done() const { return done_; }
    // The first solution, once Done().
    const PuzzleCells& first() const { return best_; }

    void Step() {
        question_->Step();
        Ask();
    }

private:
    // Takes the answer of the question asked, if there is one yet, and asks the next.
    void Ask() {
        while (!done_) {
            if (question_) {
                if (!question_->Done()) return;
                if (question_->found() == 1) {
                    best_ = question_->solution(0);
                    if (question_->answeredInReadingOrder()) {
                        done_ = true;
                        return;
                    }
                    // A smaller digit fits: from now on the cell's digits are asked about one
                    // by one from the smallest, so that a yes fixes the cell. A question that
                    // was split digit by digit has already asked so, and refuted each digit
                    // below its solution's.
                    if (question_->splitByDigit()) {
                        asked_ &= (1U << (best_[static_cast<std::size_t>(index_)] - 1)) - 1;
                        RuleOutAsked();
                    }
                    oneByOne_ = true;
                } else {
                    RuleOutAsked();
                }
                question_.reset();
            }
            AskAboutCell();
        }
    }

    // Asks about the first cell from index_ on that has digits smaller than best's, fixing the
    // cells before it to best's: whether any of them leaves a solution, or once one is known to,
    // whether the smallest does. Done() when no cell is left to ask about.
    void AskAboutCell() {
        while (index_ < 81) {
            const std::int32_t digit = best_[static_cast<std::size_t>(index_)] - 1;
            const std::uint32_t smaller =
                CellIsOpen() ? DigitsOf(places_, Band(), Bit()) & ((1U << digit) - 1) : 0;
            if (smaller == 0) {
                FixCell();
                continue;
            }
            asked_ = oneByOne_ ? smaller & (~smaller + 1) : smaller;
            DigitPlaces position = places_;
            KeepDigits(position, Band(), Bit(), asked_);
            if (!Settle(position)) {
                RuleOutAsked();
                continue;
            }
            ++work_.cost.queries;
            question_.emplace(position, 1,
                              std::initializer_list<Question::Opener>{
                                  {SteppedSearch::Order::READING, QUESTION_READING_STEPS},
                                  {SteppedSearch::Order::CELLS, QUESTION_CELLS_STEPS}},
                              tick_, work_, Question::AboutCell{Band(), Bit()});
            return;
        }
        done_ = true;
    }

    // Takes the digits asked about from cell index_: they leave no solution. `best` has none of
    // them there, so it stays a solution.
    void RuleOutAsked() {
        KeepDigits(places_, Band(), Bit(), DigitsOf(places_, Band(), Bit()) & ~asked_);
        Settle(places_);
    }

    // Fixes cell index_ to best's digit, which still leaves a solution since `best` keeps every
    // cell fixed so far, and moves on to the next cell.
    void FixCell() {
        if (CellIsOpen()) {
            Place(places_, best_[static_cast<std::size_t>(index_)] - 1, Band(), Bit());
            Settle(places_);
        }
        ++index_;
        oneByOne_ = false;
    }

    // Cell index_ (reading order) as its band and its bit there, and whether it is open.
    std::int32_t Band() const { return index_ / 27; }
    std::int32_t Bit() const { return index_ % 27; }
    bool CellIsOpen() const {
        return (places_.open[static_cast<std::size_t>(Band())] >> Bit() & 1U) != 0;
    }

    DigitPlaces places_;
    PuzzleCells best_;
    const ExactSearchTick& tick_;
    SolveWork& work_;
    std::int32_t index_ = 0;
    std::uint32_t asked_ = 0;  // the digits asked about for cell index_, bit digit
    bool oneByOne_ = false;    // whether cell index_'s digits are asked about one at a time
    bool done_ = false;
    std::optional<Question> question_;
};

// The digits that no given holds, bit digit, from the givens' places before settling: a given
// keeps its cell, which is not open.
std::uint32_t AbsentDigits(const DigitPlaces& givens) {
    std::uint32_t present = 0;
    for (std::size_t digit = 0; digit < DIGITS; ++digit) {
        BandCells placed = 0;
        for (std::size_t band = 0; band < BANDS; ++band) {
            placed |= givens.bands[band][digit] & ~givens.open[band];
        }
        present |= static_cast<std::uint32_t>(placed != 0) << digit;
    }
    return ALL_DIGITS & ~present;
}

// Digits that no given holds can trade places in any solution, so that a board with two of them
// has none or several, and its solutions with those digits in ascending order along the first
// row stand for all of them: the first in reading order is one (each digit comes first in the
// first row, and two of them the other way round would trade places for a smaller solution).
// So, on the givens' places before settling, the j-th open cell of the first row keeps none of
// the absent digits above the j-th smallest, and the j-th from the row's end none below the j-th
// largest. The fix-up works on the board so, where its questions meet one of those digits'
// arrangements.
void OrderAbsentDigits(DigitPlaces& places, std::uint32_t absent) {
    std::array<int, DIGITS> digits{};  // the absent digits, ascending
    int count = 0;
    for (std::uint32_t left = absent; left != 0; left &= left - 1) {
        digits[static_cast<std::size_t>(count++)] = std::countr_zero(left);
    }
    const int opens = std::popcount(places.open[0] & 0x1FFU);
    int j = 0;
    for (int bit = 0; bit < 9; ++bit) {
        if ((places.open[0] >> bit & 1U) == 0) continue;
        std::uint32_t barred = 0;
        for (int i = 0; i < count; ++i) {
            // The i-th smallest needs i of them before it and count - 1 - i after it.
            if (i > j || count - 1 - i > opens - 1 - j) {
                barred |= 1U << digits[static_cast<std::size_t>(i)];
            }
        }
        KeepDigits(places, 0, bit, ALL_DIGITS & ~barred);
        ++j;
    }
}

// `grid`, a solution of a board that leaves out the digits `absent`, with those digits renamed to
// come in ascending order along its first row: a solution too, and one that OrderAbsentDigits
// keeps.
PuzzleCells InAscendingOrder(const PuzzleCells& grid, std::uint32_t absent) {
    std::array<std::uint8_t, DIGITS + 1> renamed{};
    for (std::size_t value = 0; value <= DIGITS; ++value) {
        renamed[value] = static_cast<std::uint8_t>(value);
    }
    std::uint32_t next = absent;
    for (std::size_t cell = 0; cell < 9; ++cell) {
        const std::uint8_t value = grid[cell];
        if ((absent >> (value - 1) & 1U) == 0) continue;
        renamed[value] = static_cast<std::uint8_t>(std::countr_zero(next) + 1);
        next &= next - 1;
    }
    PuzzleCells ordered{};
    for (std::size_t cell = 0; cell < ordered.size(); ++cell) ordered[cell] = renamed[grid[cell]];
    return ordered;
}

std::int32_t GivensOf(const PuzzleCells& puzzle) {
    return static_cast<std::int32_t>(
        std::count_if(puzzle.begin(), puzzle.end(), [](std::uint8_t cell) { return cell != 0; }));
}

SolutionCount Solve(const PuzzleCells& puzzle, PuzzleCells& solution, const ExactSearchTick& tick,
                    SolveWork& work) {
    DigitPlaces start;
    if (!PlaceGivens(puzzle, start)) return SolutionCount::NONE;
    const std::uint32_t absent = AbsentDigits(start);
    const bool interchangeable = std::popcount(absent) >= 2;
    // A board leaving out digits is asked its question as it is, where every search leaves a
    // refuted choice for the left-out digits alike at once (LeaveForAlike); its fix-up works on
    // the board with those digits in ascending order along the first row, which keeps the
    // first solution in reading order and cuts off the others' renamings.
    std::optional<DigitPlaces> unordered;
    if (interchangeable) {
        unordered = start;
        OrderAbsentDigits(start, absent);
    }
    if (!Settle(start)) return SolutionCount::NONE;
    // Most puzzles with one solution are solved by settling their givens: no search is needed.
    if (Solved(start)) {
        solution = CellsOf(start);
        return interchangeable ? SolutionCount::SEVERAL : SolutionCount::ONE;
    }
    if (unordered && !Settle(*unordered)) return SolutionCount::NONE;
    // Counting to two ends a board with one solution, and the search on cells ends most counts
    // alone; a board that cannot have one needs only its first solution, which the search in
    // reading order is the likeliest to find alone.
    const bool fewGivens = GivensOf(puzzle) < FEWEST_GIVENS_OF_ONE_SOLUTION;
    const bool mayBeOne = !fewGivens && !interchangeable;
    // Alone on a board with too few givens for one solution, it checks for no pigeonholes: such a
    // board has room for its digits, where the check costs more than it saves (twice the time on
    // the empty board), and a hard one is probed before any other search starts. A board that
    // leaves out digits but has givens enough is as likely to have none as the others, and the
    // search on cells ends most of those.
    const Question::Opener opener =
        fewGivens ? Question::Opener{SteppedSearch::Order::READING, ALONE_STEPS,
                                     Propagation::DEEP_WHEN_GROWN, HallCheck::SKIPPED}
                  : Question::Opener{SteppedSearch::Order::CELLS, ALONE_STEPS};
    Question count(unordered ? *unordered : start, mayBeOne ? 2 : 1, {opener}, tick, work);
    while (!count.Done()) count.Step();
    if (count.found() == 0) return SolutionCount::NONE;
    if (mayBeOne && count.found() == 1) {
        solution = count.solution(0);
        return SolutionCount::ONE;
    }
    // A solution the search in reading order met is the first of all.
    if (const SteppedSearch* reading = count.reading();
        reading != nullptr && reading->found() >= 1) {
        solution = reading->solution(0);
    } else {
        const PuzzleCells& one = count.solution(0);
        const PuzzleCells& other = count.found() >= 2 ? count.solution(1) : one;
        const PuzzleCells best = unordered ? InAscendingOrder(one, absent) : std::min(one, other);
        FixUp fixUp(start, best, tick, work);
        while (!fixUp.Done()) fixUp.Step();
        solution = fixUp.first();
    }
    return SolutionCount::SEVERAL;
}

// The solutions of a settled position counted up to `limit`, each met once by a search on cells
// that branches on a digit in a cell, with it and then without it, and never starts again.
std::int64_t Count(DigitPlaces start, std::int64_t limit, const ExactSearchTick& tick,
                   SolveWork& work) {
    // Deep only while barren, since on a board with many solutions the triads and Hall's
    // condition save no step and take twice the time (the empty board counted to 100,000: 82 ms
    // deep once grown, 39 ms so).
    const auto search = [&](const DigitPlaces& position) {
        return SteppedSearch(position, SteppedSearch::Order::CELLS, limit, tick, work,
                             Propagation::DEEP_WHILE_BARREN, HallCheck::CHECKED, Kept::NONE);
    };
    std::optional<SteppedSearch> count(search(start));
    for (std::int64_t step = 0; step < COUNT_PLAIN_STEPS && !count->Done(); ++step) count->Step();
    if (count->Done()) return count->found();
    // A long count starts afresh on the position settled harder, which cuts the barren boards
    // short (the frozen boards without a solution: 31,691 steps without, 1,196 with).
    if (!Settle(start, Triads::FOLLOWED) || !Probe(start) || !Matchable(start)) return 0;
    count.emplace(search(start));
    while (!count->Done()) count->Step();
    return count->found();
}

}  // namespace

SolutionTally CountSolutions(const PuzzleCells& puzzle, std::int64_t limit,
                             const ExactSearchTick& tick, ExactSolveCost* cost) {
    if (limit <= 0) return {0, true};
    DigitPlaces start;
    if (!StartPlaces(puzzle, start)) return {0, false};
    SolveWork work;
    const std::int64_t found = Count(start, limit, tick, work);
    if (cost != nullptr) cost->steps += work.cost.steps;
    return {found, found >= limit};
}

SolutionCount SolveFirst(const PuzzleCells& puzzle, PuzzleCells& solution,
                         const ExactSearchTick& tick, ExactSolveCost* cost) {
    SolveWork work;
    const SolutionCount count = Solve(puzzle, solution, tick, work);
    if (cost != nullptr) {
        cost->steps += work.cost.steps;
        cost->queries += work.cost.queries;
    }
    return count;
}

bool FindFirstSolution(const PuzzleCells& puzzle, PuzzleCells& solution,
                       const ExactSearchTick& tick) {
    return SolveFirst(puzzle, solution, tick) != SolutionCount::NONE;
}
