// The grader's candidate state: what the givens leave each cell, a placement, and the dead ends
// a person would see.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/grade/candidate_state.h"
#include "tests/grade_states.h"
#include "tests/puzzle_texts.h"

namespace {

// The helpers count rows, columns and boxes from 1, the units from 0, with the columns starting at
// FIRST_COLUMN_UNIT and the boxes at FIRST_BOX_UNIT. The lists are compared as vectors, so the
// order of the cells within a unit counts too.
TEST(GradeCandidateStateTest, UnitsAreTheRowsColumnsAndBoxesInReadingOrder) {
    for (int unit = 0; unit < 9; ++unit) {
        const std::vector<std::vector<int>> want = {RowCells(unit + 1), ColumnCells(unit + 1),
                                                    BoxCells(unit + 1)};
        const std::vector<int> first = {unit, FIRST_COLUMN_UNIT + unit, FIRST_BOX_UNIT + unit};
        for (std::size_t kind = 0; kind < 3; ++kind) {
            const auto& cells = UNIT_CELLS[static_cast<std::size_t>(first[kind])];
            EXPECT_EQ(std::vector<int>(cells.begin(), cells.end()), want[kind])
                << "unit " << first[kind];
        }
    }
    // BoxOf must number the boxes as UNIT_CELLS does, or a cell would be looked up in a box that
    // does not hold it.
    for (int cell = 0; cell < CELLS; ++cell) {
        const auto& box = UNIT_CELLS[static_cast<std::size_t>(FIRST_BOX_UNIT + BoxOf(cell))];
        EXPECT_NE(std::find(box.begin(), box.end(), cell), box.end()) << "cell " << cell;
    }
}

TEST(GradeCandidateStateTest, GivensTakeTheirDigitFromEveryPeerAndNoOtherCell) {
    // A 5 at r2c2 and an 8 at r9c7.
    PuzzleCells puzzle{};
    puzzle[Cell(2, 2)] = 5;
    puzzle[Cell(9, 7)] = 8;
    CandidateState state;
    ASSERT_TRUE(StartCandidates(puzzle, state));
    for (int cell = 0; cell < CELLS; ++cell) {
        const int row = cell / 9 + 1;
        const int column = cell % 9 + 1;
        // Worked out from rows and columns alone, without the tables under test. A cell may see
        // both givens: r2c7 is in the 5's row and the 8's column, so it loses both digits.
        const bool seesFive = row == 2 || column == 2 || (row <= 3 && column <= 3);
        const bool seesEight = row == 9 || column == 7 || (row >= 7 && column >= 7);
        CandidateMask want = ALL_DIGITS;
        if (seesFive) want &= static_cast<CandidateMask>(~DigitBit(5));
        if (seesEight) want &= static_cast<CandidateMask>(~DigitBit(8));
        // Comes last because a given also counts as seeing itself: its mask is empty, not merely
        // short of its own digit.
        if (cell == Cell(2, 2) || cell == Cell(9, 7)) want = 0;
        EXPECT_EQ(state.candidates[static_cast<std::size_t>(cell)], want)
            << "r" << row << "c" << column << "\n"
            << StateText(state);
    }
    // The cells hold the two givens and nothing else, so starting the candidates places no digit
    // of its own.
    EXPECT_EQ(state.cells, puzzle);
    EXPECT_FALSE(HasContradiction(state)) << StateText(state);
    EXPECT_FALSE(IsFilled(state));
}

// Each pair shares one kind of unit only: r4c1 and r4c9 are in different boxes, as are r1c6 and
// r8c6, while r7c7 and r9c9 share neither row nor column. A check left out for one kind would thus
// fail its own case.
TEST(GradeCandidateStateTest, ClashingGivensAreRefused) {
    struct Clash {
        const char* name;
        int first;
        int second;
    };
    const std::vector<Clash> clashes = {{"row", Cell(4, 1), Cell(4, 9)},
                                        {"column", Cell(1, 6), Cell(8, 6)},
                                        {"box", Cell(7, 7), Cell(9, 9)}};
    for (const Clash& clash : clashes) {
        PuzzleCells puzzle{};
        puzzle[static_cast<std::size_t>(clash.first)] = 3;
        puzzle[static_cast<std::size_t>(clash.second)] = 3;
        CandidateState state;
        EXPECT_FALSE(StartCandidates(puzzle, state)) << clash.name << "\n" << BoardText(puzzle);
        // The same two cells with different digits do not clash.
        puzzle[static_cast<std::size_t>(clash.second)] = 4;
        EXPECT_TRUE(StartCandidates(puzzle, state)) << clash.name << "\n" << BoardText(puzzle);
    }
}

TEST(GradeCandidateStateTest, APlacementFillsTheCellAndTakesTheDigitFromItsPeers) {
    CandidateState state = OpenState();
    const CandidateState before = state;
    PlaceDigit(state, Cell(5, 5), 7);
    // Eight others in the row, eight in the column, and the four of the box that are in neither.
    EXPECT_EQ(PeersOf(Cell(5, 5)).size(), 20U);
    // The whole difference between the two states is compared, so a 7 taken from a cell that is no
    // peer fails as well.
    EXPECT_EQ(Changes(before, state),
              ChangeText({Placed(Cell(5, 5), 7), Removed(PeersOf(Cell(5, 5)), "7")}))
        << StateText(state);
    EXPECT_EQ(state.candidates[Cell(5, 5)], 0) << "a filled cell has no candidates";
}

TEST(GradeCandidateStateTest, RemovingCandidatesTellsWhetherOneWasThere) {
    CandidateState state = OpenState();
    KeepOnly(state, Cell(1, 1), "129");
    // Of the two digits asked for only the 2 is there, and one is enough for true. The absent 5 is
    // passed over.
    EXPECT_TRUE(RemoveCandidates(state, Cell(1, 1), DigitBit(2) | DigitBit(5)));
    EXPECT_EQ(state.candidates[Cell(1, 1)], DigitBit(1) | DigitBit(9));
    // The same call again finds neither digit, so it must return false and leave the mask alone.
    EXPECT_FALSE(RemoveCandidates(state, Cell(1, 1), DigitBit(2) | DigitBit(5)));
    EXPECT_EQ(state.candidates[Cell(1, 1)], DigitBit(1) | DigitBit(9));
}

// Each dead state breaks a single rule. Striking 2 from row 6, for example, leaves every cell
// other candidates and every column and box other places for 2, so only the check on rows can see
// it.
TEST(GradeCandidateStateTest, DeadEndsAreSeen) {
    struct DeadEnd {
        const char* name;
        CandidateState state;
        bool dead;
    };
    std::vector<DeadEnd> cases;
    cases.push_back({"every candidate open", OpenState(), false});
    {
        CandidateState state = OpenState();
        KeepOnly(state, Cell(3, 4), "");
        cases.push_back({"an open cell without a candidate", state, true});
    }
    {
        CandidateState state = OpenState();
        Strike(state, RowCells(6), 2);
        cases.push_back({"a row without a place for 2", state, true});
    }
    {
        CandidateState state = OpenState();
        Strike(state, ColumnCells(8), 9);
        cases.push_back({"a column without a place for 9", state, true});
    }
    {
        CandidateState state = OpenState();
        Strike(state, BoxCells(7), 1);
        cases.push_back({"a box without a place for 1", state, true});
    }
    {
        // Row 6 has no candidate 2, but holds a 2: no dead end.
        CandidateState state = OpenState();
        // The placement fills r6c3, so the row's missing candidates for 2 must be weighed against
        // the digits already in its cells.
        PlaceDigit(state, Cell(6, 3), 2);
        Strike(state, RowCells(6), 2);
        cases.push_back({"a row whose 2 is placed", state, false});
    }
    {
        // Here no cell has a candidate left and no unit has a place for any digit, yet nothing is
        // wrong, because every cell is filled and every digit placed.
        CandidateState state;
        ASSERT_TRUE(StartCandidates(PuzzleCellsOf(EASY_SOLUTION), state));
        cases.push_back({"a solved board", state, false});
    }
    for (const DeadEnd& entry : cases) {
        EXPECT_EQ(HasContradiction(entry.state), entry.dead) << entry.name << "\n"
                                                             << StateText(entry.state);
    }
}

TEST(GradeCandidateStateTest, OnlyABoardWithEveryCellPlacedIsFilled) {
    CandidateState state;
    ASSERT_TRUE(StartCandidates(PuzzleCellsOf(EASY_SOLUTION), state));
    EXPECT_TRUE(IsFilled(state));
    PuzzleCells oneBlank = PuzzleCellsOf(EASY_SOLUTION);
    // Index 80 is r9c9, the last character of the solution text. Its row holds the other eight
    // digits, so the solution's digit is its one candidate.
    oneBlank[80] = 0;
    // The state still holds the full board from above, so the start must reset it for the blank to
    // show.
    ASSERT_TRUE(StartCandidates(oneBlank, state));
    // A single candidate left does not count as filled: the digit has to be placed.
    EXPECT_FALSE(IsFilled(state));
    EXPECT_EQ(state.candidates[80], DigitBit(EASY_SOLUTION[80] - '0'));
}

}  // namespace
