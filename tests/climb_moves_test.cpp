#include "bench/climb_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "bench/climb_line.h"
#include "core/clash_rule.h"
#include "core/exact/exact_solver.h"
#include "tests/puzzle_texts.h"

namespace {

TEST(ClimbMovesTest, ADigitFitsWhereNoPeerHoldsIt) {
    // 5 in row 1 column 1, 7 in row 5 column 2, 3 in row 2 column 9.
    const PuzzleCells board =
        PuzzleCellsOf("500000000000000003" + std::string(18, '0') + "070000000");
    struct Case {
        const char* name;
        std::int32_t index;
        std::int32_t digit;
        bool fits;
    };
    const Case cases[] = {
        {"same row as the 5", 8, 5, false},
        {"same column as the 5", 72, 5, false},
        {"same box as the 5", 20, 5, false},
        {"another band and stack", 40, 5, true},
        {"the 5's own cell, itself not counted", 0, 5, true},
        {"same column as the 7", 1, 7, false},
        {"same box as the 3, another row", 6, 3, false},
        {"a digit no given holds", 40, 9, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DigitFits(board, c.index, c.digit), c.fits) << c.name;
    }
    // Cell 2 of row 1 sees the 5 in its row and box and the 7 in its column, not the 3; cell 9
    // sees the 5 in its row and the 3 in its column and box.
    EXPECT_EQ(FittingDigits(board, 1), 0x3FEU & ~(1U << 5) & ~(1U << 7));
    EXPECT_EQ(FittingDigits(board, 8), 0x3FEU & ~(1U << 5) & ~(1U << 3));
}

TEST(ClimbMovesTest, RandomStartsHaveNoClashAndTheirShape) {
    struct Case {
        StartShape shape;
        std::int32_t givens;
    };
    const Case cases[] = {
        {StartShape::SCATTERED, 17}, {StartShape::SCATTERED, 28}, {StartShape::TOP_ROWS, 17},
        {StartShape::TOP_ROWS, 28},  {StartShape::FROM_GRID, 17}, {StartShape::FROM_GRID, 28},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            ClimbRandom random(seed);
            const PuzzleCells board = RandomStart(random, c.shape, c.givens);
            const std::string name = BoardText(board) + " shape " +
                                     std::to_string(static_cast<int>(c.shape)) + " seed " +
                                     std::to_string(seed);
            EXPECT_FALSE(FindGivenClash(board)) << name;
            EXPECT_LE(GivenCount(board), c.givens) << name;
            EXPECT_GE(GivenCount(board), c.givens - 3) << name;
            if (c.shape == StartShape::TOP_ROWS) {
                const PuzzleCells top = [&] {
                    PuzzleCells cells{};
                    std::copy(board.begin(), board.begin() + 27, cells.begin());
                    return cells;
                }();
                EXPECT_GE(GivenCount(top), c.givens / 2) << name;
            }
            if (c.shape == StartShape::FROM_GRID) {
                PuzzleCells solution{};
                EXPECT_EQ(GivenCount(board), c.givens) << name;
                EXPECT_TRUE(FindFirstSolution(board, solution)) << name;
            }
        }
    }
}

// What a move did to a board: one of the four moves, or none of them.
enum class Moved { ADDED, REMOVED, CHANGED, SHIFTED, OTHER };

Moved MoveBetween(const PuzzleCells& before, const PuzzleCells& after) {
    std::int32_t added = 0;
    std::int32_t removed = 0;
    std::int32_t changed = 0;
    std::int32_t addedDigit = 0;
    std::int32_t removedDigit = 0;
    for (std::size_t index = 0; index < 81; ++index) {
        if (before[index] == after[index]) continue;
        if (before[index] == 0) {
            ++added;
            addedDigit = after[index];
        } else if (after[index] == 0) {
            ++removed;
            removedDigit = before[index];
        } else {
            ++changed;
        }
    }
    if (added == 1 && removed == 0 && changed == 0) return Moved::ADDED;
    if (added == 0 && removed == 1 && changed == 0) return Moved::REMOVED;
    if (added == 0 && removed == 0 && changed == 1) return Moved::CHANGED;
    if (added == 1 && removed == 1 && changed == 0 && addedDigit == removedDigit) {
        return Moved::SHIFTED;
    }
    return Moved::OTHER;
}

TEST(ClimbMovesTest, EveryMoveIsOneOfTheFourAndMakesNoClash) {
    std::int32_t seen[5] = {};
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        ClimbRandom random(seed);
        PuzzleCells board = RandomStart(random, static_cast<StartShape>(seed % 3), 22);
        for (std::int32_t step = 0; step < 300; ++step) {
            const PuzzleCells before = board;
            ASSERT_TRUE(MutateBoard(board, random)) << "seed " << seed << " step " << step;
            const Moved moved = MoveBetween(before, board);
            ++seen[static_cast<int>(moved)];
            ASSERT_NE(moved, Moved::OTHER) << BoardText(before) << " to " << BoardText(board);
            ASSERT_FALSE(FindGivenClash(board)) << "seed " << seed << " step " << step;
            ASSERT_GE(GivenCount(board), 1);
        }
    }
    // Each move is tried evenly, so each must have happened in 9,000 moves.
    for (int moved = 0; moved < 4; ++moved) EXPECT_GT(seen[moved], 0) << "move " << moved;
}

TEST(ClimbMovesTest, BoardsAtTheEdgesMoveOnlyAsTheyCan) {
    struct Case {
        const char* name;
        std::string cells;
        Moved only;  // the one move such a board allows
    };
    const Case cases[] = {
        // No blank cell to add to or move to, and no other digit fits any cell.
        {"a full grid", EASY_SOLUTION, Moved::REMOVED},
        // No given to remove, change or move.
        {"the empty board", "", Moved::ADDED},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            ClimbRandom random(seed);
            PuzzleCells board = PuzzleCellsOf(c.cells);
            const PuzzleCells before = board;
            ASSERT_TRUE(MutateBoard(board, random)) << c.name;
            EXPECT_EQ(MoveBetween(before, board), c.only) << c.name << " seed " << seed;
        }
    }
    // A board of one given is never emptied: the climb would learn nothing from the empty board
    // that it does not from one given.
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        ClimbRandom random(seed);
        PuzzleCells board = PuzzleCellsOf(std::string(40, '0') + "5");
        ASSERT_TRUE(MutateBoard(board, random));
        EXPECT_GE(GivenCount(board), 1) << "seed " << seed;
    }
}

// Row 5 holds 1 to 8 and its last cell can only be 9, which column 9 holds in row 9: no
// solution, and row 1 is empty.
const std::string NO_NINE_IN_ROW_FIVE =
    std::string(36, '0') + "123456780" + std::string(35, '0') + "9";

TEST(ClimbMovesTest, SeededStartsMoveAGivenToRowOneOnABoardWithoutASolution) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        ClimbRandom random(seed);
        const PuzzleCells board = PuzzleCellsOf(NO_NINE_IN_ROW_FIVE);
        for (const PuzzleCells& start :
             {GivenMovedToRowOne(board, random), SeededStart(board, random)}) {
            ASSERT_EQ(MoveBetween(board, start), Moved::SHIFTED) << BoardText(start);
            EXPECT_FALSE(FindGivenClash(start)) << BoardText(start);
            std::int32_t inRowOne = 0;
            for (std::size_t index = 0; index < 9; ++index) inRowOne += start[index] != 0 ? 1 : 0;
            EXPECT_EQ(inRowOne, 1) << BoardText(start);
        }
    }
    // A full first row leaves no cell there for a given of another row, and a given of the
    // row only its own: the board stays as it is.
    ClimbRandom random(7);
    const PuzzleCells full = PuzzleCellsOf("123456789" + std::string(45, '0') + "000000001");
    EXPECT_EQ(GivenMovedToRowOne(full, random), full);
}

TEST(ClimbMovesTest, SeededStartsRenameTheFirstSolutionToReadNineToOne) {
    const PuzzleCells board = PuzzleCellsOf(TWO_WAYS);
    const PuzzleCells first = PuzzleCellsOf(TWO_WAYS_FIRST);
    for (const std::int32_t taken : {0, 1, 3}) {
        ClimbRandom random(static_cast<std::uint64_t>(taken) + 1);
        const PuzzleCells start = RenamedNineToOne(board, first, taken, random);
        EXPECT_EQ(GivenCount(start), GivenCount(board) - taken) << taken;
        EXPECT_FALSE(FindGivenClash(start)) << BoardText(start);
        // One renaming for every cell: the digit of the first solution's row 1 in column c
        // becomes 9 - c wherever it stands, and a cell kept keeps its renamed digit.
        std::array<std::uint8_t, 10> renamed{};
        for (std::size_t column = 0; column < 9; ++column) {
            renamed[first[column]] = static_cast<std::uint8_t>(9 - column);
        }
        for (std::size_t index = 0; index < 81; ++index) {
            if (start[index] != 0) {
                EXPECT_EQ(start[index], renamed[board[index]]) << index;
            }
        }
        if (taken == 0) {
            PuzzleCells solution{};
            ASSERT_EQ(SolveFirst(start, solution), SolutionCount::SEVERAL);
            EXPECT_EQ(BoardText(start).substr(0, 9), "987654321");
        }
    }
    // A board with a solution is seeded by renaming, with one to three givens taken away.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        ClimbRandom random(seed);
        const PuzzleCells start = SeededStart(board, random);
        const std::int32_t taken = GivenCount(board) - GivenCount(start);
        EXPECT_GE(taken, 1);
        EXPECT_LE(taken, 3);
        for (std::size_t column = 0; column < 9; ++column) {
            if (start[column] != 0) {
                EXPECT_EQ(start[column], 9 - column) << seed;
            }
        }
    }
}

}  // namespace
