// The puzzle maker's puzzles, judged by the tests' own counter: one solution, the grid drawn,
// minimal (or minimal by pairs when symmetric), and the same cells for the same seed.
#include "core/exact/puzzle_maker.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "tests/grid_checks.h"
#include "tests/reference/reference_counter.h"

namespace {

constexpr std::uint64_t SEEDS = 150;

// How many solutions `board` has, counted by the reference up to two.
std::int64_t SolutionsUpToTwo(const PuzzleCells& board) {
    return CountSolutions(AllowedOf(board), 2);
}

// Whether every given of `made`'s puzzle is the grid's digit in its cell.
bool GivensComeFromTheSolution(const MinimalPuzzle& made) {
    for (std::size_t cell = 0; cell < 81; ++cell) {
        if (made.puzzle[cell] != 0 && made.puzzle[cell] != made.solution[cell]) return false;
    }
    return true;
}

TEST(PuzzleMakerTest, EachPuzzleHasOneSolutionAndEveryGivenIsNeeded) {
    for (std::uint64_t seed = 0; seed < SEEDS; ++seed) {
        const MinimalPuzzle made = MakeMinimalPuzzle(seed, false);
        const std::string text = PuzzleLineText(made.puzzle);
        ASSERT_EQ(CompleteGridFault(made.solution), "") << "seed " << seed;
        ASSERT_TRUE(GivensComeFromTheSolution(made)) << "seed " << seed << ": " << text;
        const ReferenceSolutions found = EnumerateSolutions(AllowedOf(made.puzzle), 2);
        ASSERT_TRUE(found.complete) << text;
        ASSERT_EQ(found.grids.size(), 1U) << "seed " << seed << ": " << text;
        EXPECT_EQ(PuzzleLineText(found.grids.front()), PuzzleLineText(made.solution)) << text;
        for (std::size_t cell = 0; cell < 81; ++cell) {
            if (made.puzzle[cell] == 0) continue;
            PuzzleCells fewer = made.puzzle;
            fewer[cell] = 0;
            EXPECT_EQ(SolutionsUpToTwo(fewer), 2)
                << "seed " << seed << ": " << text << " keeps one solution without cell " << cell;
        }
    }
}

TEST(PuzzleMakerTest, SymmetricPuzzlesAreSymmetricUniqueAndMinimalByPairs) {
    for (std::uint64_t seed = 0; seed < SEEDS; ++seed) {
        const MinimalPuzzle made = MakeMinimalPuzzle(seed, true);
        const std::string text = PuzzleLineText(made.puzzle);
        ASSERT_TRUE(GivensComeFromTheSolution(made)) << "seed " << seed << ": " << text;
        for (std::size_t cell = 0; cell < 81; ++cell) {
            ASSERT_EQ(made.puzzle[cell] != 0, made.puzzle[80 - cell] != 0)
                << "seed " << seed << ": " << text << " at cell " << cell;
        }
        ASSERT_EQ(SolutionsUpToTwo(made.puzzle), 1) << "seed " << seed << ": " << text;
        for (std::size_t cell = 0; cell <= 40; ++cell) {
            if (made.puzzle[cell] == 0) continue;
            PuzzleCells fewer = made.puzzle;
            fewer[cell] = 0;
            fewer[80 - cell] = 0;
            EXPECT_EQ(SolutionsUpToTwo(fewer), 2)
                << "seed " << seed << ": " << text << " keeps one solution without the pair of "
                << cell;
        }
    }
}

TEST(PuzzleMakerTest, TheSameSeedMakesTheSamePuzzleAndOtherSeedsOthers) {
    std::set<std::string> seen;
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        for (const bool symmetric : {false, true}) {
            const std::string text = PuzzleLineText(MakeMinimalPuzzle(seed, symmetric).puzzle);
            EXPECT_EQ(PuzzleLineText(MakeMinimalPuzzle(seed, symmetric).puzzle), text)
                << "seed " << seed;
            EXPECT_TRUE(seen.insert(text).second) << "seed " << seed << " repeats " << text;
        }
    }
}

// Seeds picked so that the maker's draws are pinned: a change to the draws, the grid or the
// order of removals changes these puzzles, and `--seed` promises the same puzzles to a user.
TEST(PuzzleMakerTest, KnownSeedsKeepTheirPuzzles) {
    EXPECT_EQ(PuzzleLineText(MakeMinimalPuzzle(1, false).puzzle),
              "5..9....1.2..4.7....1..........37.8.......5..3....24...1.....68.53.......841....3");
    EXPECT_EQ(PuzzleLineText(MakeMinimalPuzzle(1, true).puzzle),
              "......84...634.....9...5..614..3.6...7.....3...5.9..177..4...6.....681...84......");
}

}  // namespace
