// The complete grids the puzzle maker starts from: valid, the same for the same draws, and
// spread over the digits.
#include "core/exact/complete_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "tests/grid_checks.h"

namespace {

constexpr std::uint64_t SEEDS = 2000;

TEST(CompleteGridTest, EverySeedDrawsACompleteGrid) {
    for (std::uint64_t seed = 0; seed < SEEDS; ++seed) {
        SeededDraws draws(seed);
        const PuzzleCells grid = DrawCompleteGrid(draws);
        EXPECT_EQ(CompleteGridFault(grid), "") << "seed " << seed << ": " << PuzzleLineText(grid);
    }
}

TEST(CompleteGridTest, TheSameDrawsGiveTheSameGridAndTheDrawsGoOn) {
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        SeededDraws first(seed);
        SeededDraws again(seed);
        const PuzzleCells grid = DrawCompleteGrid(first);
        EXPECT_EQ(PuzzleLineText(DrawCompleteGrid(again)), PuzzleLineText(grid)) << "seed " << seed;
        // A second grid from the same stream is another one.
        EXPECT_NE(PuzzleLineText(DrawCompleteGrid(first)), PuzzleLineText(grid)) << "seed " << seed;
    }
}

TEST(CompleteGridTest, GridsDifferFromSeedToSeedAndEachCellTakesEveryDigit) {
    std::set<PuzzleCells> grids;
    // For each cell, how often each digit stands there.
    std::array<std::array<int, 10>, 81> counts{};
    for (std::uint64_t seed = 0; seed < SEEDS; ++seed) {
        SeededDraws draws(seed);
        const PuzzleCells grid = DrawCompleteGrid(draws);
        grids.insert(grid);
        for (std::size_t cell = 0; cell < 81; ++cell) ++counts[cell][grid[cell]];
    }
    EXPECT_EQ(grids.size(), SEEDS);
    for (std::size_t cell = 0; cell < 81; ++cell) {
        for (int digit = 1; digit <= 9; ++digit) {
            // About 222 times each; a fill that favoured a digit somewhere would fall short.
            EXPECT_GT(counts[cell][static_cast<std::size_t>(digit)], 150)
                << "cell " << cell << ", digit " << digit;
        }
    }
}

}  // namespace
