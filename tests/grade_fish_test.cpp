// X-wings, swordfish and jellyfish on hand-made candidate states, rows to columns and columns
// to rows: the exact candidates each removes, and the states where it must find nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/grade/fish.h"
#include "tests/grade_states.h"

namespace {

// A digit's places in the base lines, and the lines that cover them.
struct FishCase {
    const char* name;
    int size;
    int digit;
    bool rowsAsBase;
    // Each base line (a row, or a column when !rowsAsBase) and the lines across it (columns,
    // or rows) where the digit stays in it.
    std::vector<std::pair<int, std::vector<int>>> base;
    std::vector<int> cover;
};

// The cell on line `line` and the line `across` it.
int Crossing(bool rowsAsBase, int line, int across) {
    return rowsAsBase ? Cell(line, across) : Cell(across, line);
}

// An open state with the case's digit struck from its base lines but where the case keeps it.
CandidateState FishState(const FishCase& entry) {
    CandidateState state = OpenState();
    for (const auto& [line, kept] : entry.base) {
        std::vector<int> struck;
        for (int across = 1; across <= 9; ++across) {
            if (std::find(kept.begin(), kept.end(), across) == kept.end()) {
                struck.push_back(Crossing(entry.rowsAsBase, line, across));
            }
        }
        Strike(state, struck, entry.digit);
    }
    return state;
}

TEST(GradeFishTest, TheCoverLinesLoseTheDigitOutsideTheBase) {
    const std::vector<FishCase> cases = {
        {"X-wing, rows 2 and 7", 2, 5, true, {{2, {3, 8}}, {7, {3, 8}}}, {3, 8}},
        {"X-wing, columns 1 and 5", 2, 4, false, {{1, {3, 6}}, {5, {3, 6}}}, {3, 6}},
        // Two places in each base row, no row holding all three columns.
        {"swordfish, rows 1, 5 and 9",
         3,
         9,
         true,
         {{1, {2, 4}}, {5, {4, 7}}, {9, {2, 7}}},
         {2, 4, 7}},
        {"swordfish, columns 2, 3 and 8",
         3,
         6,
         false,
         {{2, {1, 4, 7}}, {3, {1, 7}}, {8, {4, 7}}},
         {1, 4, 7}},
        {"jellyfish, rows 3, 4, 6 and 8",
         4,
         1,
         true,
         {{3, {1, 5}}, {4, {5, 6}}, {6, {6, 9}}, {8, {1, 9}}},
         {1, 5, 6, 9}},
        {"jellyfish, columns 1, 3, 6 and 8",
         4,
         2,
         false,
         {{1, {2, 4}}, {3, {4, 5, 9}}, {6, {5, 9}}, {8, {2, 9}}},
         {2, 4, 5, 9}},
    };
    for (const FishCase& entry : cases) {
        CandidateState state = FishState(entry);
        const CandidateState before = state;
        EXPECT_TRUE(Fish(state, entry.size)) << entry.name << "\n" << StateText(before);
        std::vector<int> losing;
        for (const int cover : entry.cover) {
            for (int line = 1; line <= 9; ++line) {
                bool inBase = false;
                for (const auto& base : entry.base) inBase |= base.first == line;
                if (!inBase) losing.push_back(Crossing(entry.rowsAsBase, line, cover));
            }
        }
        EXPECT_EQ(Changes(before, state),
                  ChangeText({Removed(losing, std::to_string(entry.digit))}))
            << entry.name << "\n"
            << StateText(before);

        // A fish of this size is none of the sizes below it.
        for (int smaller = 2; smaller < entry.size; ++smaller) {
            CandidateState small = before;
            EXPECT_FALSE(Fish(small, smaller)) << entry.name << " as size " << smaller;
        }
    }
}

TEST(GradeFishTest, BaseLinesOverMoreCoverLinesThanBaseLinesAreNoFish) {
    const std::vector<FishCase> cases = {
        {"rows 2 and 7 over three columns", 2, 5, true, {{2, {3, 8}}, {7, {3, 9}}}, {}},
        {"columns 1 and 5 over three rows", 2, 4, false, {{1, {3, 6}}, {5, {6, 7}}}, {}},
        {"rows 1, 5 and 9 over four columns",
         3,
         9,
         true,
         {{1, {2, 4}}, {5, {4, 7}}, {9, {2, 8}}},
         {}},
        {"columns 1, 3, 6 and 8 over five rows",
         4,
         2,
         false,
         {{1, {2, 4}}, {3, {4, 5}}, {6, {5, 9}}, {8, {3, 9}}},
         {}},
    };
    for (const FishCase& entry : cases) {
        CandidateState state = FishState(entry);
        const CandidateState before = state;
        EXPECT_FALSE(Fish(state, entry.size)) << entry.name << "\n" << StateText(before);
        EXPECT_EQ(Changes(before, state), "(none)") << entry.name;
    }
}

TEST(GradeFishTest, OneSweepRemovesEveryFishOfADigit) {
    // Two X-wings of 5: rows 1 and 2 over columns 1 and 2, rows 5 and 6 over columns 5 and 6.
    FishCase first = {"", 2, 5, true, {{1, {1, 2}}, {2, {1, 2}}}, {}};
    FishCase second = {"", 2, 5, true, {{5, {5, 6}}, {6, {5, 6}}}, {}};
    CandidateState state = FishState(first);
    const CandidateState secondOnly = FishState(second);
    for (std::size_t i = 0; i < state.candidates.size(); ++i) {
        state.candidates[i] &= secondOnly.candidates[i];
    }
    const CandidateState before = state;
    EXPECT_TRUE(Fish(state, 2)) << StateText(before);
    EXPECT_EQ(
        Changes(before, state),
        ChangeText(
            {Removed(Without(Plus(ColumnCells(1), ColumnCells(2)),
                             Plus(RowCells(1), Plus(RowCells(2), Plus(RowCells(5), RowCells(6))))),
                     "5"),
             Removed(Without(Plus(ColumnCells(5), ColumnCells(6)),
                             Plus(RowCells(1), Plus(RowCells(2), Plus(RowCells(5), RowCells(6))))),
                     "5")}))
        << StateText(before);
}

TEST(GradeFishTest, AnXWingWhoseCoverIsClearAlreadyIsNoProgress) {
    FishCase entry = {"X-wing", 2, 5, true, {{2, {3, 8}}, {7, {3, 8}}}, {}};
    CandidateState state = FishState(entry);
    for (const int column : {3, 8}) {
        Strike(state, Without(ColumnCells(column), {Cell(2, column), Cell(7, column)}), 5);
    }
    const CandidateState before = state;
    EXPECT_FALSE(Fish(state, 2)) << StateText(before);
    EXPECT_EQ(Changes(before, state), "(none)");
}

}  // namespace
