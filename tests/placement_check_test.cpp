/*
 * Checks CheckPlacement, which reads its question from the state (row, column and candidate) and
 * leaves the answer in `conflict`. Check fills in those fields, runs it and returns the answer,
 * working on the caller's own state so that a test can ask twice or look at what else changed.
 */
#include "core/placement_check.h"

#include <gtest/gtest.h>

#include "core/program_state.h"

namespace {

std::int32_t Check(ProgramState& state, std::int32_t row, std::int32_t col,
                   std::int32_t candidate) {
    state.row = row;
    state.col = col;
    state.candidate = candidate;
    CheckPlacement(state);
    return state.conflict;
}

// One digit alone on the board clashes exactly when it shares the row, the column or the box.
TEST(PlacementCheckTest, BoxBoundsAgainstEveryCellOfTheBoard) {
    struct Case {
        std::int32_t row, col;
        std::int32_t firstBoxRow, firstBoxCol;
    };
    // The box corners are written out rather than computed, so the test does not repeat the
    // arithmetic it checks. For row 6, column 9 the box starts at row 4, column 7 and covers rows
    // 4 to 6 and columns 7 to 9.
    const Case cases[] = {{5, 5, 4, 4}, {3, 7, 1, 7}, {9, 1, 7, 1}, {1, 1, 1, 1}, {6, 9, 4, 7}};
    for (const Case& c : cases) {
        for (std::size_t r = 1; r <= 9; ++r) {
            for (std::size_t col = 1; col <= 9; ++col) {
                const auto ri = static_cast<std::int32_t>(r);
                const auto ci = static_cast<std::int32_t>(col);
                if (ri == c.row && ci == c.col) continue;
                ProgramState state;
                state.board[r][col] = 7;
                const bool inBox = ri >= c.firstBoxRow && ri < c.firstBoxRow + 3 &&
                                   ci >= c.firstBoxCol && ci < c.firstBoxCol + 3;
                const bool clash = ri == c.row || ci == c.col || inBox;
                EXPECT_EQ(Check(state, c.row, c.col, 7), clash ? 1 : 0)
                    << "cell under test r" << c.row << "c" << c.col << ", the 7 at r" << r << "c"
                    << col;
            }
        }
    }
}

TEST(PlacementCheckTest, Cases) {
    struct Case {
        const char* name;
        std::int32_t placedRow, placedCol, placedValue;  // one cell set before the check
        std::int32_t row, col, candidate;
        std::int32_t conflict;
    };
    // The cell under test is not skipped: an 8 already in it makes candidate 8 clash, so a caller
    // that tests a filled cell again has to clear it first.
    const Case cases[] = {
        {"same digit elsewhere in no shared unit", 9, 9, 3, 1, 1, 3, 0},
        {"a different digit in the row", 2, 8, 4, 2, 1, 3, 0},
        {"the cursor mark never clashes", 2, 2, CURSOR_MARK, 2, 3, 1, 0},
        {"the cell itself holds the candidate", 6, 6, 8, 6, 6, 8, 1},
        {"box cell sharing neither row nor column", 8, 9, 2, 7, 7, 2, 1},
    };
    for (const Case& c : cases) {
        ProgramState state;
        state.board[static_cast<std::size_t>(c.placedRow)][static_cast<std::size_t>(c.placedCol)] =
            c.placedValue;
        EXPECT_EQ(Check(state, c.row, c.col, c.candidate), c.conflict) << c.name;
    }
}

TEST(PlacementCheckTest, CandidateZeroNeverClashesEvenOnZeros) {
    ProgramState state;  // every cell holds 0, the value under test
    EXPECT_EQ(Check(state, 5, 5, 0), 0);
}

// Both checks share one state, so the second starts with `conflict` at 1 and has to bring it back
// to 0.
TEST(PlacementCheckTest, AClashDoesNotCarryOverToTheNextCheck) {
    ProgramState state;
    state.board[1][5] = 9;
    EXPECT_EQ(Check(state, 1, 1, 9), 1);
    EXPECT_EQ(Check(state, 1, 1, 8), 0);
}

// Row, column and candidate are not compared, since Check itself writes them.
TEST(PlacementCheckTest, OnlyConflictChanges) {
    ProgramState state;
    state.board[3][3] = 5;
    ProgramState before = state;
    Check(state, 3, 1, 5);
    EXPECT_EQ(state.board, before.board);
    EXPECT_EQ(state.blanks, before.blanks);
    EXPECT_EQ(state.slot, before.slot);
    EXPECT_EQ(state.conflict, 1);
}

}  // namespace
