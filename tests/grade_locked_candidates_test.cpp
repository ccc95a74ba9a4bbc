// Pointing and claiming on hand-made candidate states: the exact candidates each removes, and
// the states where it must find nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grade/locked_candidates.h"
#include "tests/grade_states.h"

namespace {

// A digit struck from `struck`, and the cells that must then lose it.
struct LockedCase {
    const char* name;
    std::vector<int> struck;
    int digit;
    std::vector<int> losing;
};

// Runs `technique` on an open state with `entry.digit` struck from its cells and checks the
// removals.
void ExpectRemovals(bool (*technique)(CandidateState&), const LockedCase& entry) {
    CandidateState state = OpenState();
    Strike(state, entry.struck, entry.digit);
    const CandidateState before = state;
    const bool removed = technique(state);
    EXPECT_EQ(removed, !entry.losing.empty()) << entry.name << "\n" << StateText(before);
    EXPECT_EQ(Changes(before, state),
              ChangeText({Removed(entry.losing, std::to_string(entry.digit))}))
        << entry.name << "\n"
        << StateText(before);
}

// The three cells of `box` in its row `rowInBox` (0..2), or in its column `columnInBox`.
std::vector<int> BoxRow(int box, int rowInBox) {
    const std::vector<int> cells = BoxCells(box);
    return {cells[static_cast<std::size_t>(3 * rowInBox)],
            cells[static_cast<std::size_t>(3 * rowInBox + 1)],
            cells[static_cast<std::size_t>(3 * rowInBox + 2)]};
}

std::vector<int> BoxColumn(int box, int columnInBox) {
    const std::vector<int> cells = BoxCells(box);
    return {cells[static_cast<std::size_t>(columnInBox)],
            cells[static_cast<std::size_t>(columnInBox + 3)],
            cells[static_cast<std::size_t>(columnInBox + 6)]};
}

TEST(GradePointingTest, ADigitOfABoxInOneLineLeavesTheRestOfTheLine) {
    const std::vector<LockedCase> cases = {
        // Box 1's 5s all in its middle row, row 2.
        {"box 1, row 2", Without(BoxCells(1), BoxRow(1, 1)), 5, Without(RowCells(2), BoxCells(1))},
        // Box 9's 8s all in its middle column, column 8.
        {"box 9, column 8", Without(BoxCells(9), BoxColumn(9, 1)), 8,
         Without(ColumnCells(8), BoxCells(9))},
        // Box 5's 1s in two cells of its bottom row, row 6.
        {"box 5, two cells of row 6", Without(BoxCells(5), {Cell(6, 4), Cell(6, 6)}), 1,
         Without(RowCells(6), BoxCells(5))},
    };
    for (const LockedCase& entry : cases) ExpectRemovals(Pointing, entry);
}

TEST(GradePointingTest, NothingToRemoveIsNoProgress) {
    const std::vector<LockedCase> cases = {
        // Box 1's 5s in two of its rows and all its columns.
        {"box 1 over two rows", BoxRow(1, 2), 5, {}},
        // Box 1's 5s in row 2 alone, but row 2 has none outside the box already.
        {"row 2 clear already",
         Plus(Without(BoxCells(1), BoxRow(1, 1)), Without(RowCells(2), BoxCells(1))),
         5,
         {}},
        // Box 3's 7s on a diagonal: three rows, three columns.
        {"box 3 diagonal", Without(BoxCells(3), {Cell(1, 7), Cell(2, 8), Cell(3, 9)}), 7, {}},
    };
    for (const LockedCase& entry : cases) ExpectRemovals(Pointing, entry);
}

TEST(GradeClaimingTest, ADigitOfALineInOneBoxLeavesTheRestOfTheBox) {
    const std::vector<LockedCase> cases = {
        // Row 4's 3s all in box 5.
        {"row 4, box 5", Without(RowCells(4), BoxCells(5)), 3, Without(BoxCells(5), RowCells(4))},
        // Column 7's 9s all in box 9.
        {"column 7, box 9", Without(ColumnCells(7), BoxCells(9)), 9,
         Without(BoxCells(9), ColumnCells(7))},
        // Row 1's 2s in two cells of box 2.
        {"row 1, two cells of box 2", Without(RowCells(1), {Cell(1, 4), Cell(1, 5)}), 2,
         Without(BoxCells(2), RowCells(1))},
    };
    for (const LockedCase& entry : cases) ExpectRemovals(Claiming, entry);
}

TEST(GradeClaimingTest, NothingToRemoveIsNoProgress) {
    const std::vector<LockedCase> cases = {
        // Row 4's 3s in boxes 5 and 6.
        {"row 4 over two boxes", BoxRow(4, 0), 3, {}},
        // Column 7's 9s in box 9 alone, but box 9 has none outside the column already.
        {"box 9 clear already",
         Plus(Without(ColumnCells(7), BoxCells(9)), Without(BoxCells(9), ColumnCells(7))),
         9,
         {}},
    };
    for (const LockedCase& entry : cases) ExpectRemovals(Claiming, entry);
}

TEST(GradeLockedCandidatesTest, EachFindsWhatTheOtherDoesNot) {
    // Box 1's 5s in row 2 alone is pointing, not claiming: row 2's other 5s are in boxes 2, 3.
    CandidateState pointing = OpenState();
    Strike(pointing, Without(BoxCells(1), BoxRow(1, 1)), 5);
    CandidateState before = pointing;
    EXPECT_FALSE(Claiming(pointing)) << StateText(before);
    EXPECT_EQ(Changes(before, pointing), "(none)");

    // Row 4's 3s in box 5 alone is claiming, not pointing: box 5's other 3s are in rows 5, 6.
    CandidateState claiming = OpenState();
    Strike(claiming, Without(RowCells(4), BoxCells(5)), 3);
    before = claiming;
    EXPECT_FALSE(Pointing(claiming)) << StateText(before);
    EXPECT_EQ(Changes(before, claiming), "(none)");
}

}  // namespace
