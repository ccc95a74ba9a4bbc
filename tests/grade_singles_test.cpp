// Naked and hidden singles on hand-made candidate states: what each sweep places, what it takes
// from the peers, and the states where it finds nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grade/singles.h"
#include "tests/grade_states.h"

namespace {

TEST(GradeNakedSinglesTest, ACellWithOneCandidateTakesIt) {
    CandidateState state = OpenState();
    KeepOnly(state, Cell(4, 6), "3");
    const CandidateState before = state;
    EXPECT_TRUE(NakedSingles(state)) << StateText(before);
    EXPECT_EQ(Changes(before, state),
              ChangeText({Placed(Cell(4, 6), 3), Removed(PeersOf(Cell(4, 6)), "3")}))
        << StateText(before);
}

TEST(GradeNakedSinglesTest, OneSweepPlacesEverySingleItFinds) {
    // Far apart, so that neither placement touches the other's peers' 3 or 8 twice.
    CandidateState state = OpenState();
    KeepOnly(state, Cell(1, 1), "8");
    KeepOnly(state, Cell(9, 9), "3");
    const CandidateState before = state;
    EXPECT_TRUE(NakedSingles(state)) << StateText(before);
    EXPECT_EQ(Changes(before, state),
              ChangeText({Placed(Cell(1, 1), 8), Removed(PeersOf(Cell(1, 1)), "8"),
                          Placed(Cell(9, 9), 3), Removed(PeersOf(Cell(9, 9)), "3")}))
        << StateText(before);
}

TEST(GradeNakedSinglesTest, ASingleMadeByTheSweepIsPlacedOnceTheSweepReachesIt) {
    // The 5 placed at r1c1 leaves r1c2, further on in reading order, only its 6.
    CandidateState later = OpenState();
    KeepOnly(later, Cell(1, 1), "5");
    KeepOnly(later, Cell(1, 2), "56");
    const CandidateState beforeLater = later;
    EXPECT_TRUE(NakedSingles(later));
    EXPECT_EQ(Changes(beforeLater, later),
              ChangeText({Placed(Cell(1, 1), 5), Placed(Cell(1, 2), 6),
                          Removed(Without(PeersOf(Cell(1, 1)), {Cell(1, 2)}), "5"),
                          Removed(Without(PeersOf(Cell(1, 2)), {Cell(1, 1)}), "6")}))
        << StateText(beforeLater);

    // The 5 placed at r1c2 leaves r1c1, which the sweep has passed, to the next sweep.
    CandidateState earlier = OpenState();
    KeepOnly(earlier, Cell(1, 1), "56");
    KeepOnly(earlier, Cell(1, 2), "5");
    EXPECT_TRUE(NakedSingles(earlier));
    EXPECT_EQ(earlier.cells[Cell(1, 1)], 0) << StateText(earlier);
    EXPECT_EQ(earlier.candidates[Cell(1, 1)], DigitBit(6)) << StateText(earlier);
    const CandidateState middle = earlier;
    EXPECT_TRUE(NakedSingles(earlier));
    EXPECT_EQ(Changes(middle, earlier),
              ChangeText({Placed(Cell(1, 1), 6),
                          Removed(Without(PeersOf(Cell(1, 1)), {Cell(1, 2)}), "6")}))
        << StateText(middle);
}

TEST(GradeNakedSinglesTest, TwoSinglesOfOneDigitInARowLeaveADeadEnd) {
    CandidateState state = OpenState();
    KeepOnly(state, Cell(2, 1), "4");
    KeepOnly(state, Cell(2, 9), "4");
    EXPECT_TRUE(NakedSingles(state));
    EXPECT_EQ(state.cells[Cell(2, 1)], 4) << StateText(state);
    EXPECT_EQ(state.cells[Cell(2, 9)], 0) << StateText(state);
    EXPECT_TRUE(HasContradiction(state)) << StateText(state);
}

TEST(GradeNakedSinglesTest, NothingToPlaceChangesNothing) {
    CandidateState state = OpenState();
    KeepOnly(state, Cell(5, 5), "12");
    PlaceDigit(state, Cell(9, 1), 7);  // a filled cell has no candidate, and is no single
    const CandidateState before = state;
    EXPECT_FALSE(NakedSingles(state));
    EXPECT_EQ(Changes(before, state), "(none)");
}

// A digit left one place in a unit, and where it must go.
struct HiddenCase {
    const char* name;
    std::vector<int> unit;
    int cell;
    int digit;
};

TEST(GradeHiddenSinglesTest, ADigitWithOnePlaceInAUnitGoesThere) {
    const std::vector<HiddenCase> cases = {
        {"row 3", RowCells(3), Cell(3, 4), 6},
        {"column 8", ColumnCells(8), Cell(7, 8), 2},
        {"box 5", BoxCells(5), Cell(6, 4), 9},
    };
    for (const HiddenCase& entry : cases) {
        CandidateState state = OpenState();
        Strike(state, Without(entry.unit, {entry.cell}), entry.digit);
        const CandidateState before = state;
        EXPECT_TRUE(HiddenSingles(state)) << entry.name << "\n" << StateText(before);
        // The unit's other cells had lost the digit already.
        EXPECT_EQ(Changes(before, state),
                  ChangeText({Placed(entry.cell, entry.digit),
                              Removed(Without(PeersOf(entry.cell), entry.unit),
                                      std::to_string(entry.digit))}))
            << entry.name << "\n"
            << StateText(before);
    }
}

TEST(GradeHiddenSinglesTest, TwoPlacesInEveryUnitAreNoSingle) {
    CandidateState state = OpenState();
    Strike(state, Without(RowCells(3), {Cell(3, 4), Cell(3, 5)}), 6);
    Strike(state, Without(BoxCells(9), {Cell(7, 7), Cell(9, 9)}), 1);
    const CandidateState before = state;
    EXPECT_FALSE(HiddenSingles(state)) << StateText(before);
    EXPECT_EQ(Changes(before, state), "(none)");
}

TEST(GradeHiddenSinglesTest, ADigitPlacedInTheUnitIsNoSingle) {
    // Row 3's 6 is placed, so no open cell of the row holds one: nothing is left to place.
    CandidateState state = OpenState();
    PlaceDigit(state, Cell(3, 9), 6);
    const CandidateState before = state;
    EXPECT_FALSE(HiddenSingles(state)) << StateText(before);
}

}  // namespace
