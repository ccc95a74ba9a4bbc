#include "bench/heldout_draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/clash_rule.h"
#include "core/exact/seeded_draws.h"
#include "tests/reference/reference_counter.h"

namespace {

std::int32_t Givens(const PuzzleCells& board) {
    return static_cast<std::int32_t>(
        std::count_if(board.begin(), board.end(), [](std::uint8_t cell) { return cell != 0; }));
}

std::string TextOf(const PuzzleCells& board) {
    std::string text;
    for (const std::uint8_t cell : board) text += cell == 0 ? '.' : static_cast<char>('0' + cell);
    return text;
}

// Solutions counted to two by the tests' own counter, which shares no code with the solver
// that the draws ask.
std::int64_t ReferenceCount(const PuzzleCells& board) {
    ReferenceGrid grid{};
    std::copy(board.begin(), board.end(), grid.begin());
    return CountSolutions(AllowedOf(grid), 2);
}

// Each kind keeps its promise: its solutions, its number of givens, no clash; draws that fail
// are drawn again from the same stream, as the tool does.
TEST(HeldoutDrawsTest, EachKindHasItsSolutionsAndGivens) {
    struct Kind {
        const char* name;
        std::int64_t solutions;  // counted to two
        std::int32_t fewest;
        std::int32_t most;
    };
    const Kind kinds[] = {{"unique", 1, 24, 30}, {"unsolvable", 0, 17, 25}, {"several", 2, 12, 22}};
    for (const Kind& kind : kinds) {
        for (std::int64_t index = 0; index < 12; ++index) {
            SeededDraws draws(CandidateSeed(7, static_cast<std::uint64_t>(index)));
            PuzzleCells board{};
            for (;;) {
                const std::string name = kind.name;
                const bool drawn = name == "unique"       ? DrawUnique(draws, board)
                                   : name == "unsolvable" ? DrawUnsolvable(draws, index, board)
                                                          : DrawSeveral(draws, board);
                if (drawn) break;
            }
            const std::string what = std::string(kind.name) + " " + TextOf(board);
            EXPECT_EQ(ReferenceCount(board), kind.solutions) << what;
            EXPECT_GE(Givens(board), kind.fewest) << what;
            EXPECT_LE(Givens(board), kind.most) << what;
            EXPECT_FALSE(FindGivenClash(board)) << what;
        }
    }
}

// One seed, one board: the sets of a seed are the same on every run.
TEST(HeldoutDrawsTest, TheSameStreamDrawsTheSameBoard) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        SeededDraws first(seed);
        SeededDraws second(seed);
        PuzzleCells a{};
        PuzzleCells b{};
        const bool drawnA = DrawSeveral(first, a);
        const bool drawnB = DrawSeveral(second, b);
        EXPECT_EQ(drawnA, drawnB);
        EXPECT_EQ(a, b) << TextOf(a) << " " << TextOf(b);
    }
}

}  // namespace
