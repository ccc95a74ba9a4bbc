// The puzzle maker's record of the givens left: after seeded takes and puts, every record it
// keeps against one worked out again from its puzzle cell by cell.
#include "core/exact/grid_givens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "core/exact/complete_grid.h"
#include "tests/grid_checks.h"

namespace {

// Whether cells `a` and `b` share a row, a column or a box.
bool SeeEachOther(std::size_t a, std::size_t b) {
    return a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3);
}

// What in `givens` differs from its puzzle worked out cell by cell; empty when nothing does.
std::string RecordFault(const GridGivens& givens) {
    const PuzzleCells& puzzle = givens.Puzzle();
    for (std::size_t cell = 0; cell < 81; ++cell) {
        const bool given = puzzle[cell] != 0;
        if (given && puzzle[cell] != givens.Grid()[cell]) return "cell " + std::to_string(cell);
        if (givens.Cells().Holds(cell) != given) return "Cells() at " + std::to_string(cell);
        const auto band = static_cast<std::int32_t>(cell / 27);
        const BandCells bit = BandCells{1} << (cell % 27);
        if (((givens.Blanks(band) & bit) != 0) == given) return "Blanks at " + std::to_string(cell);
        std::uint32_t seen = 0;
        for (std::size_t other = 0; other < 81; ++other) {
            if (other != cell && puzzle[other] != 0 && SeeEachOther(cell, other)) {
                seen |= 1U << (puzzle[other] - 1);
            }
        }
        if (!given && givens.FreeDigits(cell) != (0x1FFU & ~seen)) {
            return "FreeDigits at " + std::to_string(cell);
        }
        for (std::int32_t digit = 0; digit < 9; ++digit) {
            const bool free = !given && (seen >> digit & 1U) == 0;
            if (((givens.FreePlaces(digit, band) & bit) != 0) != free) {
                return "FreePlaces of " + std::to_string(digit + 1) + " at " + std::to_string(cell);
            }
            const bool holds = given && puzzle[cell] == digit + 1;
            if (((givens.GivenPlaces(digit, band) & bit) != 0) != holds) {
                return "GivenPlaces of " + std::to_string(digit + 1) + " at " +
                       std::to_string(cell);
            }
        }
    }
    return "";
}

TEST(GridGivensTest, EveryRecordFollowsTheGivensThroughTakesAndPuts) {
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        SeededDraws draws(seed);
        GridGivens givens(DrawCompleteGrid(draws));
        ASSERT_EQ(PuzzleLineText(givens.Puzzle()), PuzzleLineText(givens.Grid()))
            << "seed " << seed;
        ASSERT_EQ(RecordFault(givens), "") << "seed " << seed << ", all given";
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        // Takes most cells away, putting some back now and then, and checks after each change.
        for (int step = 0; step < 200; ++step) {
            const auto cell = static_cast<std::size_t>(random() % 81);
            if (givens.Cells().Holds(cell)) {
                givens.Take(cell);
            } else if (random() % 4 == 0) {
                givens.Put(cell);
            }
            ASSERT_EQ(RecordFault(givens), "")
                << "seed " << seed << ", step " << step << ": " << PuzzleLineText(givens.Puzzle());
        }
    }
}

}  // namespace
