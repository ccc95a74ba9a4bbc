// Naked and hidden pairs, triples and quads on hand-made candidate states: the exact candidates
// each removes, in rows, columns and boxes, and the states where it must find nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/grade/subsets.h"
#include "tests/grade_states.h"

namespace {

// Cells left only the digits given, in an otherwise open state, and what must then go.
struct NakedCase {
    const char* name;
    // Passed to NakedSubsets as the subset size; it equals the number of cells in `kept`.
    int size;
    // Cells and the digits each keeps. Together the cells lie in one common unit only, so the
    // expected removals come from that unit alone: r7c4, r8c5 and r9c6 share box 8 but no row or
    // column.
    std::vector<std::pair<int, const char*>> kept;
    std::vector<int> unit;  // the unit whose other cells lose the subset's digits
    const char* digits;     // the subset's digits
};

TEST(GradeNakedSubsetsTest, SubsetDigitsLeaveTheRestOfTheUnit) {
    const std::vector<NakedCase> cases = {
        {"pair in row 1", 2, {{Cell(1, 1), "12"}, {Cell(1, 5), "12"}}, RowCells(1), "12"},
        {"pair in box 1", 2, {{Cell(2, 3), "47"}, {Cell(3, 1), "47"}}, BoxCells(1), "47"},
        {"pair in column 9", 2, {{Cell(2, 9), "39"}, {Cell(8, 9), "39"}}, ColumnCells(9), "39"},
        // No cell of a triple need hold all three digits.
        {"triple in row 5",
         3,
         {{Cell(5, 1), "12"}, {Cell(5, 5), "23"}, {Cell(5, 9), "13"}},
         RowCells(5),
         "123"},
        {"triple in box 8",
         3,
         {{Cell(7, 4), "589"}, {Cell(8, 5), "58"}, {Cell(9, 6), "89"}},
         BoxCells(8),
         "589"},
        {"quad in column 6",
         4,
         {{Cell(1, 6), "12"}, {Cell(4, 6), "23"}, {Cell(7, 6), "34"}, {Cell(9, 6), "14"}},
         ColumnCells(6),
         "1234"},
        {"quad in box 5",
         4,
         {{Cell(4, 4), "6789"}, {Cell(4, 5), "67"}, {Cell(5, 6), "89"}, {Cell(6, 4), "69"}},
         BoxCells(5),
         "6789"},
    };
    for (const NakedCase& entry : cases) {
        CandidateState state = OpenState();
        std::vector<int> subset;
        for (const auto& [cell, digits] : entry.kept) {
            KeepOnly(state, cell, digits);
            subset.push_back(cell);
        }
        // Copied after the set-up, so that the candidates KeepOnly took away do not count as
        // changes made by the technique.
        const CandidateState before = state;
        EXPECT_TRUE(NakedSubsets(state, entry.size)) << entry.name << "\n" << StateText(before);
        // The comparison is exact, so a removal too many fails as surely as one too few. For the
        // pair in row 1 the seven other cells each lose 1 and 2, which makes 14 changes.
        EXPECT_EQ(Changes(before, state),
                  ChangeText({Removed(Without(entry.unit, subset), entry.digits)}))
            << entry.name << "\n"
            << StateText(before);
    }
}

// Kept cells that make no subset of `size`, and must change nothing.
struct NoSubsetCase {
    const char* name;
    int size;
    // Every cell not listed here keeps all nine candidates, too many to join a subset of four
    // cells or fewer.
    std::vector<std::pair<int, const char*>> kept;
};

TEST(GradeNakedSubsetsTest, CellsThatHoldMoreDigitsThanCellsAreNoSubset) {
    // Each case misses by one condition. In "a quad is no triple" the four cells share the digits
    // 1 to 4, but whichever three are taken still hold all four digits, so size 3 must find
    // nothing. In "a pair in no shared unit" the digits match, but r1c1 and r5c5 have no row,
    // column or box in common.
    const std::vector<NoSubsetCase> cases = {
        {"two cells, three digits", 2, {{Cell(1, 1), "12"}, {Cell(1, 5), "13"}}},
        {"a pair in no shared unit", 2, {{Cell(1, 1), "12"}, {Cell(5, 5), "12"}}},
        {"a triple is no pair", 2, {{Cell(5, 1), "12"}, {Cell(5, 5), "23"}, {Cell(5, 9), "13"}}},
        {"three cells, four digits",
         3,
         {{Cell(5, 1), "12"}, {Cell(5, 5), "23"}, {Cell(5, 9), "34"}}},
        {"a quad is no triple",
         3,
         {{Cell(1, 6), "12"}, {Cell(4, 6), "23"}, {Cell(7, 6), "34"}, {Cell(9, 6), "14"}}},
        {"four cells, five digits",
         4,
         {{Cell(1, 6), "12"}, {Cell(4, 6), "23"}, {Cell(7, 6), "34"}, {Cell(9, 6), "45"}}},
    };
    for (const NoSubsetCase& entry : cases) {
        CandidateState state = OpenState();
        for (const auto& [cell, digits] : entry.kept) KeepOnly(state, cell, digits);
        const CandidateState before = state;
        EXPECT_FALSE(NakedSubsets(state, entry.size)) << entry.name << "\n" << StateText(before);
        EXPECT_EQ(Changes(before, state), "(none)") << entry.name;
    }
}

TEST(GradeNakedSubsetsTest, OneSweepRemovesEverySubsetOfAUnit) {
    // Two pairs in row 1, one in box 1 and one in box 2, so each clears its box as well.
    CandidateState state = OpenState();
    KeepOnly(state, Cell(1, 1), "12");
    KeepOnly(state, Cell(1, 2), "12");
    KeepOnly(state, Cell(1, 5), "34");
    KeepOnly(state, Cell(1, 6), "34");
    const CandidateState before = state;
    EXPECT_TRUE(NakedSubsets(state, 2)) << StateText(before);
    // Row 1 loses the digits of both pairs, so its five other cells lose 1, 2, 3 and 4. The boxes
    // are listed without their row 1 cells because the row's entry covers those already, and
    // ChangeText would write a repeated removal twice.
    const std::vector<int> pairs = {Cell(1, 1), Cell(1, 2), Cell(1, 5), Cell(1, 6)};
    EXPECT_EQ(Changes(before, state),
              ChangeText({Removed(Without(RowCells(1), pairs), "1234"),
                          Removed(Without(BoxCells(1), RowCells(1)), "12"),
                          Removed(Without(BoxCells(2), RowCells(1)), "34")}))
        << StateText(before);
}

TEST(GradeNakedSubsetsTest, APairWhoseUnitIsClearAlreadyIsNoProgress) {
    CandidateState state = OpenState();
    KeepOnly(state, Cell(1, 1), "12");
    KeepOnly(state, Cell(1, 5), "12");
    // The pair is still there after these strikes, but its digits are gone from the other seven
    // cells of the row. The two cells lie in different boxes, so no second unit has anything to
    // lose. The result must tell whether a candidate went, not whether a pair was seen; a caller
    // that repeats a technique while it reports progress would otherwise never stop.
    Strike(state, Without(RowCells(1), {Cell(1, 1), Cell(1, 5)}), 1);
    Strike(state, Without(RowCells(1), {Cell(1, 1), Cell(1, 5)}), 2);
    const CandidateState before = state;
    EXPECT_FALSE(NakedSubsets(state, 2)) << StateText(before);
    EXPECT_EQ(Changes(before, state), "(none)");
}

// Digits confined to some cells of a unit, and the cells that must then lose every other digit.
struct HiddenCase {
    const char* name;
    int size;
    // The unit in which the digits are confined. They stay possible everywhere outside it.
    std::vector<int> unit;
    std::vector<int> cells;  // where the digits stay
    const char* digits;
    // The digits from 1 to 9 that are not in `digits`, written out by hand: "38" leaves "1245679".
    // The cells start with all nine, so each of them loses every digit listed here.
    const char* others;  // the digits those cells lose
};

TEST(GradeHiddenSubsetsTest, SubsetCellsLoseEveryOtherDigit) {
    const std::vector<HiddenCase> cases = {
        {"pair in row 7", 2, RowCells(7), {Cell(7, 2), Cell(7, 6)}, "38", "1245679"},
        {"pair in column 4", 2, ColumnCells(4), {Cell(1, 4), Cell(9, 4)}, "15", "2346789"},
        {"triple in box 5", 3, BoxCells(5), {Cell(4, 4), Cell(5, 5), Cell(6, 6)}, "123", "456789"},
        {"triple in row 2", 3, RowCells(2), {Cell(2, 1), Cell(2, 4), Cell(2, 8)}, "479", "123568"},
        {"quad in column 1",
         4,
         ColumnCells(1),
         {Cell(1, 1), Cell(3, 1), Cell(5, 1), Cell(9, 1)},
         "6789",
         "12345"},
        {"quad in box 3",
         4,
         BoxCells(3),
         {Cell(1, 7), Cell(2, 8), Cell(3, 8), Cell(3, 9)},
         "1368",
         "24579"},
    };
    for (const HiddenCase& entry : cases) {
        CandidateState state = OpenState();
        // Takes each digit away from the unit's other cells, which confines it to `cells`. The
        // subset's own cells are not touched, so they still hold all nine digits when the
        // technique runs.
        for (const char* digit = entry.digits; *digit != '\0'; ++digit) {
            Strike(state, Without(entry.unit, entry.cells), *digit - '0');
        }
        const CandidateState before = state;
        EXPECT_TRUE(HiddenSubsets(state, entry.size)) << entry.name << "\n" << StateText(before);
        // Only the subset's cells may change: in the first case r7c2 and r7c6 lose seven digits
        // each, 14 changes in all. The rest of the unit had lost 3 and 8 during the set-up.
        EXPECT_EQ(Changes(before, state), ChangeText({Removed(entry.cells, entry.others)}))
            << entry.name << "\n"
            << StateText(before);
    }
}

TEST(GradeHiddenSubsetsTest, DigitsSpreadOverMoreCellsThanDigitsAreNoSubset) {
    // Places of digits in a unit that make no subset of `size`.
    struct Spread {
        const char* name;
        int size;
        std::vector<int> unit;
        std::vector<std::pair<int, std::vector<int>>> places;  // a digit and where it stays
    };
    // In each case the digits taken together need one cell more than there are digits. In the
    // first, 3 stands in r7c2 and r7c6 and 8 in r7c6 and r7c9: two digits over three cells, even
    // though each has just two places.
    const std::vector<Spread> cases = {
        {"two digits of two places each over three cells",
         2,
         RowCells(7),
         {{3, {Cell(7, 2), Cell(7, 6)}}, {8, {Cell(7, 6), Cell(7, 9)}}}},
        {"two digits over two and three cells",
         2,
         RowCells(7),
         {{3, {Cell(7, 2), Cell(7, 6)}}, {8, {Cell(7, 2), Cell(7, 6), Cell(7, 9)}}}},
        {"three digits over four cells",
         3,
         BoxCells(5),
         {{1, {Cell(4, 4), Cell(5, 5)}},
          {2, {Cell(5, 5), Cell(6, 6)}},
          {3, {Cell(6, 6), Cell(4, 6)}}}},
        {"four digits over five cells",
         4,
         ColumnCells(1),
         {{6, {Cell(1, 1), Cell(3, 1)}},
          {7, {Cell(3, 1), Cell(5, 1)}},
          {8, {Cell(5, 1), Cell(9, 1)}},
          {9, {Cell(9, 1), Cell(8, 1)}}}},
    };
    for (const Spread& entry : cases) {
        CandidateState state = OpenState();
        // Digits not listed keep all nine places in the unit, so none of them can complete a
        // subset of the sizes tried here.
        for (const auto& [digit, cells] : entry.places) {
            Strike(state, Without(entry.unit, cells), digit);
        }
        const CandidateState before = state;
        EXPECT_FALSE(HiddenSubsets(state, entry.size)) << entry.name << "\n" << StateText(before);
        EXPECT_EQ(Changes(before, state), "(none)") << entry.name;
    }
}

TEST(GradeHiddenSubsetsTest, APairWhoseCellsHoldNothingElseIsNoProgress) {
    CandidateState state = OpenState();
    Strike(state, Without(RowCells(7), {Cell(7, 2), Cell(7, 6)}), 3);
    Strike(state, Without(RowCells(7), {Cell(7, 2), Cell(7, 6)}), 8);
    // With this the two cells hold 3 and 8 alone, so the hidden pair exists but has no other digit
    // to remove, and the call must report no progress.
    KeepOnly(state, Cell(7, 2), "38");
    KeepOnly(state, Cell(7, 6), "38");
    const CandidateState before = state;
    EXPECT_FALSE(HiddenSubsets(state, 2)) << StateText(before);
    EXPECT_EQ(Changes(before, state), "(none)");
}

}  // namespace
