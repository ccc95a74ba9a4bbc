// The tests' reference counter, which the propagation and regression tests judge the exact
// solver by: its answers on boards whose solutions are known, and its first solution against
// the least of all solutions listed.
#include "tests/reference/reference_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "input/test_puzzles.h"
#include "tests/puzzle_texts.h"

namespace {

std::string TextOf(const ReferenceGrid& grid) {
    std::string text;
    for (const std::uint8_t digit : grid) text += static_cast<char>('0' + digit);
    return text;
}

// What is wrong with `grid` as a complete grid: a blank, or a digit twice in a unit.
std::string GridFault(const ReferenceGrid& grid) {
    // Compares each pair of cells once and names them counted from 1. Cells 0 and 10 share neither
    // row nor column, but both give 0 for the band (a / 27) and 0 for the stack (a % 9 / 3), so
    // they are peers by their box.
    for (std::size_t a = 0; a < 81; ++a) {
        if (grid[a] < 1 || grid[a] > 9) return "cell " + std::to_string(a + 1) + " blank";
        for (std::size_t b = a + 1; b < 81; ++b) {
            const bool peers =
                a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3);
            if (peers && grid[a] == grid[b]) {
                return "cells " + std::to_string(a + 1) + " and " + std::to_string(b + 1);
            }
        }
    }
    return "";
}

// The clashing givens need no check of their own: the search places givens like other digits, so
// once one 5 stands in row 1 the other 5's cell has no candidate left, and the count is 0.
TEST(ReferenceCounterTest, BoardsWithKnownAnswers) {
    struct Case {
        std::string name;
        std::string board;
        std::int64_t count;  // up to two
        std::string first;   // empty: none
    };
    const Case cases[] = {
        {"the empty board", std::string(81, '0'), 2, FIRST_GRID},
        {"Easy", std::string(TestPuzzles[1]), 1, EASY_SOLUTION},
        {"no blank cell", EASY_SOLUTION, 1, EASY_SOLUTION},
        {"two ways to fill four cells", TWO_WAYS, 2, TWO_WAYS_FIRST},
        {"a quick dead end", QUICK_DEAD_END, 0, ""},
        {"clashing givens", "55" + std::string(79, '0'), 0, ""},
        {"Xtreme", std::string(TestPuzzles[4]), 1, ""},
    };
    for (const Case& c : cases) {
        const AllowedDigits allowed = AllowedOf(PuzzleCellsOf(c.board));
        EXPECT_EQ(CountSolutions(allowed, 2), c.count) << c.name;
        const std::optional<ReferenceGrid> first = FirstSolution(allowed);
        ASSERT_EQ(first.has_value(), c.count > 0) << c.name;
        if (!first) continue;
        EXPECT_EQ(GridFault(*first), "") << c.name;
        // Xtreme has a solution but no text listed here, so only its count and the soundness of
        // its grid are checked.
        if (!c.first.empty()) {
            EXPECT_EQ(TextOf(*first), c.first) << c.name;
        }
    }
}

// Lists every solution of random boards and holds the counter's other answers against that list.
TEST(ReferenceCounterTest, TheFirstSolutionIsTheLeastOfAllAndCountsStopAtTheirLimit) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const ReferenceGrid grid = RandomGrid(random);
        ASSERT_EQ(GridFault(grid), "") << "seed " << seed;
        // Blank 40 to 55 cells: a few solutions or a few hundred, all of them listed.
        ReferenceGrid board = grid;
        std::vector<std::size_t> cells(81);
        for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = k;
        // The first `blanks` entries of the shuffled cell numbers are all different, so exactly
        // that many cells are cleared. What a seed gives depends on the standard library's shuffle
        // and distribution, which is why `name` carries the board itself.
        std::shuffle(cells.begin(), cells.end(), random);
        const auto blanks = std::uniform_int_distribution<std::size_t>(40, 55)(random);
        for (std::size_t k = 0; k < blanks; ++k) board[cells[k]] = 0;
        const std::string name = "seed " + std::to_string(seed) + ", board " + TextOf(board);
        const AllowedDigits allowed = AllowedOf(board);
        const ReferenceSolutions all = EnumerateSolutions(allowed, 100000);
        ASSERT_TRUE(all.complete) << name;
        // The grid the board was cut from must be among its solutions.
        ASSERT_NE(std::find(all.grids.begin(), all.grids.end(), grid), all.grids.end()) << name;
        for (const ReferenceGrid& solution : all.grids) {
            EXPECT_EQ(GridFault(solution), "") << name;
            for (std::size_t cell = 0; cell < 81; ++cell) {
                EXPECT_TRUE(board[cell] == 0 || board[cell] == solution[cell]) << name;
            }
        }
        // Arrays compare cell by cell from the front, so sorting puts the first solution in
        // reading order at the front and any two equal grids side by side.
        std::vector<ReferenceGrid> sorted = all.grids;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << name << ": a solution met twice";
        const std::optional<ReferenceGrid> first = FirstSolution(allowed);
        ASSERT_TRUE(first.has_value()) << name;
        EXPECT_EQ(TextOf(*first), TextOf(sorted.front())) << name;
        const auto size = static_cast<std::int64_t>(all.grids.size());
        EXPECT_EQ(CountSolutions(allowed, 2), std::min<std::int64_t>(size, 2)) << name;
        if (size > 1) {
            // One less than the full number makes the visitor stop the search early, so the result
            // must not claim to be complete.
            const ReferenceSolutions some = EnumerateSolutions(allowed, all.grids.size() - 1);
            EXPECT_FALSE(some.complete) << name;
            EXPECT_EQ(some.grids.size(), all.grids.size() - 1) << name;
        }
        // Givens cost positions too: the first solution is met at position 82, after 81
        // placements. A board that has a solution therefore cannot be searched through in five.
        const ReferenceSolutions cut = EnumerateSolutions(allowed, 100000, 5);
        EXPECT_FALSE(cut.complete) << name << ": a search of five positions";
    }
}

// Equal seeds must give equal grids. RandomGrid takes the generator by reference and advances it,
// so a second call on the same generator draws other digit orders.
TEST(ReferenceCounterTest, RandomGridsFollowTheirSeed) {
    std::mt19937 once(7);
    std::mt19937 again(7);
    std::mt19937 other(8);
    const ReferenceGrid grid = RandomGrid(once);
    EXPECT_EQ(TextOf(RandomGrid(again)), TextOf(grid));
    EXPECT_NE(TextOf(RandomGrid(other)), TextOf(grid));
    EXPECT_NE(TextOf(RandomGrid(once)), TextOf(grid)) << "the next grid of the same generator";
}

}  // namespace
