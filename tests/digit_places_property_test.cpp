// The exact solver's propagation (core/exact/digit_places.h) against the tests' own reference
// counter, on seeded random boards: settling and probing never take away a digit of a solution,
// never give a cell a digit it was denied, keep every placed digit in its cell, and call a board
// solved only when it has that one solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/exact/digit_places.h"
#include "tests/reference/reference_counter.h"
#include "tests/reference/regression_lines.h"

namespace {

// Solutions and positions the reference may spend on one board: a board with more is only
// checked against those it found, which a sparse board has by the million.
constexpr std::size_t SOLUTION_CAP = 48;
constexpr std::int64_t NODE_CAP = 4000;

constexpr std::uint32_t ALL_DIGITS = 0x1FF;
constexpr BandCells WHOLE_BAND = (BandCells{1} << 27) - 1;

constexpr std::int32_t BandOf(std::size_t cell) { return static_cast<std::int32_t>(cell / 27); }
constexpr std::int32_t BitOf(std::size_t cell) { return static_cast<std::int32_t>(cell % 27); }

bool IsOpen(const DigitPlaces& places, std::size_t cell) {
    return (places.open[cell / 27] >> (cell % 27) & 1U) != 0;
}

std::string CellName(std::size_t cell) {
    return "r" + std::to_string(cell / 9 + 1) + "c" + std::to_string(cell % 9 + 1);
}

std::string DigitList(std::uint32_t digits) {
    std::string list;
    for (int digit = 1; digit <= 9; ++digit) {
        if ((digits >> (digit - 1) & 1U) != 0) list += static_cast<char>('0' + digit);
    }
    return list.empty() ? "-" : list;
}

std::string GridText(const ReferenceGrid& grid) {
    std::string text;
    for (const std::uint8_t digit : grid) text += digit == 0 ? '.' : static_cast<char>('0' + digit);
    return text;
}

// A random board and what was done to it, as the reference sees it: the digits each cell may
// still take after the givens and the choices.
struct BoardCase {
    ReferenceGrid grid{};  // the complete grid the board was cut from
    ReferenceGrid board{};
    AllowedDigits allowed{};
    std::vector<std::size_t> placed;  // the cells of the givens and of the digits placed since
    std::string story;                // the seed, the board and the choices, for a failure

    void Tell(const std::string& what) { story += "\n  " + what; }
};

// A complete grid with all but 17 to 45 cells blanked, and now and then one given changed to
// another digit, so that many boards have no solution.
BoardCase RandomBoard(std::uint32_t seed, std::mt19937& random) {
    BoardCase made;
    made.grid = RandomGrid(random);
    const ReferenceGrid& grid = made.grid;
    std::array<std::size_t, 81> cells{};
    std::iota(cells.begin(), cells.end(), std::size_t{0});
    std::shuffle(cells.begin(), cells.end(), random);
    const auto givens = std::uniform_int_distribution<std::size_t>(17, 45)(random);
    for (std::size_t k = 0; k < givens; ++k) made.board[cells[k]] = grid[cells[k]];
    if (std::uniform_int_distribution<int>(0, 3)(random) == 0) {
        const std::size_t changed =
            cells[std::uniform_int_distribution<std::size_t>(0, givens - 1)(random)];
        const auto shift = std::uniform_int_distribution<int>(1, 8)(random);
        made.board[changed] = static_cast<std::uint8_t>((made.board[changed] - 1 + shift) % 9 + 1);
    }
    made.allowed = AllowedOf(made.board);
    for (const std::size_t cell : cells) {
        if (made.board[cell] != 0) made.placed.push_back(cell);
    }
    made.story = "seed " + std::to_string(seed) + ", board " + GridText(made.board);
    return made;
}

// What the reference found for the board as it stands.
ReferenceSolutions Solve(const BoardCase& c) {
    return EnumerateSolutions(c.allowed, SOLUTION_CAP, NODE_CAP);
}

// The first fault of the position `places`, as one line; empty when it has none. Every solution the
// reference found must keep all its digits; no cell may hold a digit the board denies it; a placed
// cell holds its one digit; a solved position is the board's only solution.
std::string PositionFault(const BoardCase& c, const ReferenceSolutions& found,
                          const DigitPlaces& places) {
    std::array<std::uint32_t, 81> kept{};
    for (std::size_t cell = 0; cell < 81; ++cell) {
        kept[cell] = DigitsOf(places, BandOf(cell), BitOf(cell));
    }
    for (const ReferenceGrid& solution : found.grids) {
        for (std::size_t cell = 0; cell < 81; ++cell) {
            const std::uint8_t digit = solution[cell];
            if ((kept[cell] >> (digit - 1U) & 1U) == 0) {
                return CellName(cell) + " lost " + std::to_string(digit) + ", kept " +
                       DigitList(kept[cell]) + ", of the solution " + GridText(solution);
            }
        }
    }
    for (std::size_t cell = 0; cell < 81; ++cell) {
        if ((kept[cell] & ~std::uint32_t{c.allowed[cell]}) != 0) {
            return CellName(cell) + " holds " + DigitList(kept[cell]) + ", allowed only " +
                   DigitList(c.allowed[cell]);
        }
        if (!IsOpen(places, cell) && std::popcount(kept[cell]) != 1) {
            return CellName(cell) + " is filled but holds " + DigitList(kept[cell]);
        }
    }
    for (const std::size_t cell : c.placed) {
        if (IsOpen(places, cell) || kept[cell] != c.allowed[cell]) {
            return CellName(cell) + " was given " + DigitList(c.allowed[cell]) + " but holds " +
                   DigitList(kept[cell]) + (IsOpen(places, cell) ? ", open again" : "");
        }
    }
    if (Solved(places)) {
        // The program's board and the reference's grid are the same 81 cells.
        const ReferenceGrid solved = CellsOf(places);
        const ReferenceSolutions all = EnumerateSolutions(c.allowed, 2);
        if (all.grids.size() != 1) {
            return "solved as " + GridText(solved) + " but the board has " +
                   std::to_string(all.grids.size()) + (all.grids.size() > 1 ? "+" : "") +
                   " solutions";
        }
        if (all.grids.front() != solved) {
            return "solved as " + GridText(solved) + ", not as its only solution " +
                   GridText(all.grids.front());
        }
    }
    return "";
}

// Checks what a step of the propagation did: when it says the board has no solution, the
// reference must have found none; otherwise the position it left must be sound.
void ExpectSound(const BoardCase& c, const ReferenceSolutions& found, const char* step, bool held,
                 const DigitPlaces& places) {
    if (!held) {
        EXPECT_TRUE(found.grids.empty()) << step << " found no solution, but the board has "
                                         << GridText(found.grids.front()) << "\n  " << c.story;
        return;
    }
    EXPECT_EQ(PositionFault(c, found, places), "") << step << "\n  " << c.story;
}

// One of the digits of `digits` (bit digit, not empty), drawn at random.
int RandomDigitOf(std::uint32_t digits, std::mt19937& random) {
    auto skip = std::uniform_int_distribution<int>(0, std::popcount(digits) - 1)(random);
    for (; skip > 0; --skip) digits &= digits - 1;
    return std::countr_zero(digits);
}

// A few random choices on a settled position, as the exact solver makes them while it searches:
// a digit placed in an open cell (now and then one the cell cannot take any more), a cell or a
// band left only some of its digits or places, or a cell denied the digit of the grid the board
// was cut from, which leaves a board with one solution none. Told to `c` as the reference must
// see them; false when a placement fails, which the board must then have no solution for.
bool MakeChoices(BoardCase& c, DigitPlaces& places, std::mt19937& random) {
    const auto choices = std::uniform_int_distribution<int>(1, 6)(random);
    for (int k = 0; k < choices; ++k) {
        std::vector<std::size_t> open;
        for (std::size_t cell = 0; cell < 81; ++cell) {
            if (IsOpen(places, cell)) open.push_back(cell);
        }
        if (open.empty()) return true;
        const std::size_t cell =
            open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)];
        const std::uint32_t digits = DigitsOf(places, BandOf(cell), BitOf(cell));
        const auto mask = std::uniform_int_distribution<std::uint32_t>(1, ALL_DIGITS)(random);
        const int digit = RandomDigitOf((digits & mask) != 0 ? digits & mask : mask, random);
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0:
            case 1:
                c.Tell("place " + std::to_string(digit + 1) + " at " + CellName(cell));
                c.allowed[cell] &= static_cast<std::uint16_t>(1U << digit);
                c.placed.push_back(cell);
                if (!Place(places, digit, BandOf(cell), BitOf(cell))) return false;
                break;
            case 2:
                c.Tell("keep " + DigitList(mask) + " at " + CellName(cell));
                c.allowed[cell] &= static_cast<std::uint16_t>(mask);
                KeepDigits(places, BandOf(cell), BitOf(cell), mask);
                break;
            case 3: {
                // Some of the digit's open places in the cell's band; its placed cells stay.
                const auto band = static_cast<std::size_t>(BandOf(cell));
                const BandCells kept =
                    (std::uniform_int_distribution<BandCells>(0, WHOLE_BAND)(random) |
                     ~places.open[band]) &
                    WHOLE_BAND;
                c.Tell("keep " + std::to_string(digit + 1) + " in band " +
                       std::to_string(band + 1) + " only in cells " + std::to_string(kept));
                for (std::size_t other = 27 * band; other < 27 * band + 27; ++other) {
                    if ((kept >> (other % 27) & 1U) == 0) {
                        c.allowed[other] &= static_cast<std::uint16_t>(~(1U << digit));
                    }
                }
                KeepPlaces(places, digit, BandOf(cell), kept);
                break;
            }
            default: {
                const std::uint32_t denied = ALL_DIGITS & ~(1U << (c.grid[cell] - 1U));
                c.Tell("keep " + DigitList(denied) + " at " + CellName(cell));
                c.allowed[cell] &= static_cast<std::uint16_t>(denied);
                KeepDigits(places, BandOf(cell), BitOf(cell), denied);
                break;
            }
        }
    }
    return true;
}

// Takes from an open cell that can take other digits too every digit that the solutions in
// `found` (all of them) give it, leaving the board none; false when no cell can take others.
bool DenyEverySolution(BoardCase& c, DigitPlaces& places, const ReferenceSolutions& found,
                       std::mt19937& random) {
    std::vector<std::pair<std::size_t, std::uint32_t>> cells;  // a cell and its solutions' digits
    for (std::size_t cell = 0; cell < 81; ++cell) {
        std::uint32_t given = 0;
        for (const ReferenceGrid& grid : found.grids) given |= 1U << (grid[cell] - 1U);
        if ((DigitsOf(places, BandOf(cell), BitOf(cell)) & ~given) != 0) {
            cells.emplace_back(cell, given);
        }
    }
    if (cells.empty()) return false;
    const auto [cell, given] =
        cells[std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(random)];
    c.Tell("keep " + DigitList(ALL_DIGITS & ~given) + " at " + CellName(cell) +
           ", none of its solutions' digits");
    c.allowed[cell] &= static_cast<std::uint16_t>(~given);
    KeepDigits(places, BandOf(cell), BitOf(cell), ALL_DIGITS & ~given);
    return true;
}

// How often the checks met each outcome, so that a test can tell its boards tried them all.
struct Seen {
    int complete = 0;  // boards whose every solution the reference found
    int failed = 0;    // steps that found the board had no solution
    int solved = 0;    // positions settled to a solution
    int narrowed = 0;  // probes that took a digit away and still found solutions possible
};

constexpr std::uint32_t FIRST_SEED = 20260101;

TEST(DigitPlacesPropertyTest, StartPlacesKeepsEverySolutionAndEveryGiven) {
    Seen seen;
    for (std::uint32_t seed = FIRST_SEED; seed < FIRST_SEED + 2000; ++seed) {
        std::mt19937 random(seed);
        const BoardCase c = RandomBoard(seed, random);
        const ReferenceSolutions found = Solve(c);
        DigitPlaces places;
        const bool held = StartPlaces(c.board, places);
        ExpectSound(c, found, "StartPlaces", held, places);
        seen.complete += found.complete ? 1 : 0;
        seen.failed += held ? 0 : 1;
        seen.solved += held && Solved(places) ? 1 : 0;
        if (held) {
            ExpectSound(c, found, "Matchable after StartPlaces", Matchable(places), places);
        }
    }
    // Not a count of tests: guards that the random boards reach every outcome.
    EXPECT_GT(seen.complete, 600) << "boards enumerated in full";
    EXPECT_GT(seen.failed, 150) << "boards found to have no solution";
    EXPECT_GT(seen.solved, 80) << "boards solved by settling alone";
}

// The givens placed one by one in reading order, each taken from its peers: the position that
// PlaceGivens must give all at once, and false where a given cannot go.
bool PlacedOneByOne(const PuzzleCells& board, DigitPlaces& places) {
    for (auto& words : places.bands) words.fill(WHOLE_BAND);
    places.open.fill(WHOLE_BAND);
    places.changedWords = (1U << (BANDS * DIGITS)) - 1;
    for (std::size_t cell = 0; cell < board.size(); ++cell) {
        if (board[cell] == 0) continue;
        if (board[cell] > 9 || !Place(places, board[cell] - 1, BandOf(cell), BitOf(cell))) {
            return false;
        }
    }
    return true;
}

void ExpectSamePlaces(const DigitPlaces& places, const DigitPlaces& expected,
                      const std::string& story) {
    for (std::size_t b = 0; b < places.bands.size(); ++b) {
        for (std::size_t digit = 0; digit < places.bands[b].size(); ++digit) {
            EXPECT_EQ(places.bands[b][digit], expected.bands[b][digit])
                << story << ": band " << b << ", digit " << digit + 1;
        }
    }
    EXPECT_EQ(places.open, expected.open) << story;
    EXPECT_EQ(places.changedWords, expected.changedWords) << story;
}

// Boards of every kind of start: a random board, only its first few givens (settling leaves
// most of such a board open, so the position shows the givens' own), a given put where it
// may clash, or a cell that holds no digit at all.
BoardCase StartBoard(std::uint32_t seed, std::mt19937& random) {
    BoardCase c = RandomBoard(seed, random);
    const int kind = std::uniform_int_distribution<int>(0, 3)(random);
    if (kind == 1) {
        const auto kept = std::uniform_int_distribution<std::size_t>(0, 16)(random);
        for (std::size_t k = kept; k < c.placed.size(); ++k) c.board[c.placed[k]] = 0;
    } else if (kind >= 2) {
        const auto cell = std::uniform_int_distribution<std::size_t>(0, 80)(random);
        const int value = kind == 2 ? std::uniform_int_distribution<int>(1, 9)(random)
                                    : std::uniform_int_distribution<int>(10, 255)(random);
        c.board[cell] = static_cast<std::uint8_t>(value);
    }
    c.story = "seed " + std::to_string(seed) + ", kind " + std::to_string(kind);
    return c;
}

TEST(DigitPlacesPropertyTest, TheGivensPlacedAtOnceGiveThePositionOfTheGivensPlacedOneByOne) {
    int held = 0;
    int refused = 0;
    int open = 0;  // starts that settling leaves unsolved
    for (std::uint32_t seed = FIRST_SEED; seed < FIRST_SEED + 6000; ++seed) {
        std::mt19937 random(seed);
        const BoardCase c = StartBoard(seed, random);
        DigitPlaces expected;
        const bool expectedHeld = PlacedOneByOne(c.board, expected);
        DigitPlaces places;
        ASSERT_EQ(PlaceGivens(c.board, places), expectedHeld) << c.story;
        if (!expectedHeld) {
            ASSERT_FALSE(StartPlaces(c.board, places)) << c.story;
            ++refused;
            continue;
        }
        ++held;
        ExpectSamePlaces(places, expected, c.story);
        // And settled, as StartPlaces leaves them.
        const bool settled = Settle(expected);
        ASSERT_EQ(StartPlaces(c.board, places), settled) << c.story;
        if (settled) ExpectSamePlaces(places, expected, c.story + ", settled");
        open += settled && !Solved(places) ? 1 : 0;
        if (HasFailure()) FAIL() << c.story;
    }
    // Not a count of tests: guards that the boards reach every outcome.
    EXPECT_GT(held, 2000);
    EXPECT_GT(refused, 2000);
    EXPECT_GT(open, 2000);
}

TEST(DigitPlacesPropertyTest, SettleAfterChoicesKeepsEverySolutionWithAndWithoutTriads) {
    Seen seen;
    for (std::uint32_t seed = FIRST_SEED + 100000; seed < FIRST_SEED + 101500; ++seed) {
        std::mt19937 random(seed);
        BoardCase c = RandomBoard(seed, random);
        DigitPlaces start;
        if (!StartPlaces(c.board, start) || Solved(start)) continue;
        const bool startMatchable = Matchable(start);
        DigitPlaces chosen = start;
        const bool placed = MakeChoices(c, chosen, random);
        const ReferenceSolutions found = Solve(c);
        seen.complete += found.complete ? 1 : 0;
        if (!placed) {
            ExpectSound(c, found, "Place", false, chosen);
            continue;
        }
        for (const bool triads : {false, true}) {
            DigitPlaces settled = chosen;
            const char* step = triads ? "Settle with triads" : "Settle";
            const bool held = Settle(settled, triads ? Triads::FOLLOWED : Triads::SKIPPED);
            ExpectSound(c, found, step, held, settled);
            seen.failed += held ? 0 : 1;
            seen.solved += held && Solved(settled) ? 1 : 0;
            if (!held) continue;
            const bool matchable = Matchable(settled);
            ExpectSound(c, found, "Matchable after settling", matchable, settled);
            if (startMatchable) {
                // Only the units that changed since a position that passed can fail now.
                EXPECT_EQ(Matchable(settled, &start), matchable)
                    << step << ", Matchable since the start\n  " << c.story;
            }
        }
    }
    EXPECT_GT(seen.complete, 400) << "boards enumerated in full";
    EXPECT_GT(seen.failed, 300) << "settlings that found no solution";
    EXPECT_GT(seen.solved, 60) << "positions settled to a solution";
}

TEST(DigitPlacesPropertyTest, ProbeKeepsEverySolution) {
    Seen seen;
    for (std::uint32_t seed = FIRST_SEED + 200000; seed < FIRST_SEED + 200600; ++seed) {
        std::mt19937 random(seed);
        BoardCase c = RandomBoard(seed, random);
        DigitPlaces places;
        if (!StartPlaces(c.board, places) || Solved(places)) continue;
        if (std::uniform_int_distribution<int>(0, 1)(random) == 0 &&
            (!MakeChoices(c, places, random) || !Settle(places))) {
            continue;
        }
        ReferenceSolutions found = Solve(c);
        // Random boards that settle have solutions; one that settles without is made by taking
        // from a cell every digit its solutions give it.
        if (found.complete && !found.grids.empty() &&
            std::uniform_int_distribution<int>(0, 1)(random) == 0) {
            if (!DenyEverySolution(c, places, found, random) || !Settle(places)) continue;
            found = Solve(c);
        }
        const DigitPlaces before = places;
        const bool held = Probe(places);
        ExpectSound(c, found, "Probe", held, places);
        seen.narrowed += held && (places.bands != before.bands) ? 1 : 0;
        seen.complete += found.complete ? 1 : 0;
        seen.solved += held && Solved(places) ? 1 : 0;
    }
    EXPECT_GT(seen.complete, 40) << "boards enumerated in full";
    EXPECT_GT(seen.narrowed, 40) << "probes that took a digit away";
    EXPECT_GT(seen.solved, 5) << "positions probed to a solution";
}

// The boards of the frozen regression file, found hard for the exact solver by climbs: settling
// and probing keep the first solution the reference counter gave, and those without a solution
// are the ones probing can refute.
TEST(DigitPlacesPropertyTest, TheFrozenBoardsKeepTheirFirstSolutionThroughProbing) {
    std::ifstream file(EXACT_REGRESSION_FILE);
    ASSERT_TRUE(file.is_open()) << EXACT_REGRESSION_FILE;
    int refuted = 0;
    int boards = 0;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (IsRegressionComment(line)) continue;
        const std::optional<RegressionCase> expected = ParseRegressionLine(line);
        ASSERT_TRUE(expected.has_value()) << EXACT_REGRESSION_FILE ":" << number;
        // Every board without a solution, and a third of the others, to keep the test short.
        if (expected->solution != "none" && boards++ % 3 != 0) continue;
        BoardCase c;
        for (std::size_t cell = 0; cell < 81; ++cell) {
            const char given = expected->cells[cell];
            c.board[cell] = given == '.' ? 0 : static_cast<std::uint8_t>(given - '0');
            if (given != '.') c.placed.push_back(cell);
        }
        c.allowed = AllowedOf(c.board);
        c.story = EXACT_REGRESSION_FILE ":" + std::to_string(number) + ", board " + expected->cells;
        ReferenceSolutions found = Solve(c);
        if (expected->solution != "none") {
            ReferenceGrid first{};
            for (std::size_t cell = 0; cell < 81; ++cell) {
                first[cell] = static_cast<std::uint8_t>(expected->solution[cell] - '0');
            }
            found.grids.push_back(first);
        }
        DigitPlaces places;
        bool held = StartPlaces(c.board, places);
        ExpectSound(c, found, "StartPlaces", held, places);
        if (held) {
            held = Settle(places, Triads::FOLLOWED);
            ExpectSound(c, found, "Settle with triads", held, places);
        }
        if (held) {
            held = Probe(places);
            ExpectSound(c, found, "Probe", held, places);
        }
        refuted += !held && expected->solution == "none" ? 1 : 0;
    }
    EXPECT_GT(refuted, 0) << "no board without a solution was refuted";
}

}  // namespace
