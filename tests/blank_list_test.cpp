/*
 * Checks the list of blank cells kept in a ProgramState: how its slot index steps, what appending
 * and removing write, what a reset clears, and which cells loading a board lists. `state.slot` is
 * the next free slot, so appending writes there and then advances, while removing retreats first
 * and then clears. Slots skip the multiples of ten just as cell codes do, which lets a test
 * compare slot numbers with cell codes directly.
 */
#include "core/blank_list.h"

#include <gtest/gtest.h>

#include <string>

#include "core/program_state.h"
#include "test_support.h"

namespace {

// A step that would land on a multiple of ten goes one further: 19 advances to 21, and 21 retreats
// to 19. Retreating from 11, the first slot, gives 9 and is not held back.
TEST(BlankListTest, SlotStepsSkipMultiplesOfTen) {
    struct Case {
        SlotIndex from;
        SlotIndex advanced;
        SlotIndex retreated;
    };
    const Case cases[] = {
        {11, 12, 9},  {18, 19, 17}, {19, 21, 18},  {21, 22, 19},
        {89, 91, 88}, {91, 92, 89}, {99, 101, 98}, {101, 102, 99},
    };
    for (const Case& c : cases) {
        ProgramState state;
        state.slot = c.from;
        AdvanceSlot(state);
        EXPECT_EQ(state.slot, c.advanced) << "advance from " << c.from;
        state.slot = c.from;
        RetreatSlot(state);
        EXPECT_EQ(state.slot, c.retreated) << "retreat from " << c.from;
    }
}

TEST(BlankListTest, TheKthSlotInAdvanceOrderIsTheKthCellCode) {
    ProgramState state;
    state.slot = FIRST_SLOT;
    for (int k = 1; k <= 81; ++k) {
        // Nine codes per row, the rows ten apart: k = 9 gives 10 * 1 + 1 + 8 = 19, and k = 10
        // gives 10 * 2 + 1 + 0 = 21.
        const CellCode kthCell = 10 * (1 + (k - 1) / 9) + 1 + (k - 1) % 9;
        EXPECT_EQ(state.slot, kthCell) << "k = " << k;
        AdvanceSlot(state);
    }
    // The 81st advance leaves slot 99 and jumps over 100.
    EXPECT_EQ(state.slot, 101);
}

TEST(BlankListTest, AppendFillsSlotsPastTheTensAndRemoveWithdrawsTheLast) {
    ProgramState state;
    state.slot = FIRST_SLOT;
    for (CellCode code = 1; code <= 10; ++code) AppendBlank(state, code);
    EXPECT_EQ(state.blanks[19], 9) << "the 9th code goes to slot 19";
    EXPECT_EQ(state.blanks[20], 0) << "slot 20 is never written";
    EXPECT_EQ(state.blanks[21], 10) << "the 10th code goes to slot 21";
    EXPECT_EQ(state.slot, 22);

    // From 22 the first removal clears slot 21 and the second clears 19, stepping over 20, so the
    // next append reuses 19.
    RemoveLastBlank(state);
    RemoveLastBlank(state);
    EXPECT_EQ(state.slot, 19);
    EXPECT_EQ(state.blanks[19], 0);
    EXPECT_EQ(state.blanks[21], 0);
    AppendBlank(state, 19);
    EXPECT_EQ(state.blanks[19], 19);
    EXPECT_EQ(state.slot, 21);
}

TEST(BlankListTest, ResetClearsEverythingAnEarlierRunLeft) {
    ProgramState state;
    LoadBoard(state, std::string(81, '0'));
    state.result = RESULT_SOLVED;
    state.conflict = 1;
    // Slots 0 and 150 lie outside the slots a list of 81 cells fills, so a reset that cleared just
    // the listed entries would fail here.
    state.blanks[0] = 5;
    state.blanks[150] = 7;
    state.board[5][5] = 3;
    ResetRunState(state);
    EXPECT_EQ(state.result, RESULT_NONE);
    // The reset leaves the slot at 0, not at FIRST_SLOT, so code that appends after a bare reset
    // has to set the slot first.
    EXPECT_EQ(state.slot, 0);
    EXPECT_EQ(state.conflict, 0);
    for (std::size_t i = 0; i < state.blanks.size(); ++i)
        EXPECT_EQ(state.blanks[i], 0) << "slot " << i;
    EXPECT_EQ(state.board, Board{});
}

TEST(BlankListTest, BuildingTheListFromABoard) {
    struct Case {
        const char* name;
        std::string digits;
        std::string codes;
        SlotIndex slotAfter;
    };
    const std::string full =
        "123456789456789123789123456214365897365897214897214365531642978642978531978531642";
    std::string oneBlank = full;
    // Index 40 in reading order is row 40 / 9 + 1 = 5, column 40 % 9 + 1 = 5, hence code 55.
    oneBlank[40] = '0';
    std::string firstRowBlank = full;
    for (int c = 0; c < 9; ++c) firstRowBlank[static_cast<std::size_t>(c)] = '0';
    std::string ends = full;
    ends[0] = '0';
    ends[80] = '0';
    const Case cases[] = {
        {"no blank cell", full, "", 11},
        {"one blank in the middle", oneBlank, "55", 12},
        {"row 1 blank", firstRowBlank, "11 12 13 14 15 16 17 18 19", 21},
        {"first and last cell", ends, "11 99", 13},
    };
    for (const Case& c : cases) {
        ProgramState state;
        LoadBoard(state, c.digits);
        EXPECT_EQ(ListedCodes(state), c.codes) << c.name;
        EXPECT_EQ(state.slot, c.slotAfter) << c.name;
        // The slot after the last entry must hold 0, since that is what marks the end of the list.
        EXPECT_EQ(state.blanks[static_cast<std::size_t>(state.slot)], 0) << c.name;
    }
}

TEST(BlankListTest, AnEmptyBoardListsEveryCellInTheSlotOfItsOwnNumber) {
    ProgramState state;
    LoadBoard(state, std::string(81, '0'));
    for (SlotIndex s = FIRST_SLOT; s <= 99; ++s) {
        const SlotIndex expected = (s % 10 == 0) ? 0 : s;
        EXPECT_EQ(state.blanks[static_cast<std::size_t>(s)], expected) << "slot " << s;
    }
    EXPECT_EQ(state.slot, 101);
    EXPECT_EQ(state.blanks[101], 0);
}

}  // namespace
