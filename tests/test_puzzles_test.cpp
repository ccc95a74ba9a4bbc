/*
 * Checks that loading a built-in puzzle leaves the board, the blank list, the slot and the screen
 * in agreement. The fixture resets the state and puts a scripted device in use; a test then sets
 * the difficulty, by which the loader picks its puzzle, and loads. Results are compared mostly as
 * text: board digits, listed codes and captured output.
 */
#include "input/test_puzzles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "console/console.h"
#include "core/program_state.h"
#include "test_support.h"
#include "tests/support/scripted_device.h"

namespace {

class TestPuzzlesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRunState(state); }
    // Declared before the object that takes it: members are built in this order and destroyed in
    // reverse, so the device outlives its use.
    ScriptedDevice device;
    UsingDevice use{device};
    ProgramState state;
};

TEST_F(TestPuzzlesTest, EachPuzzleListsItsBlanksInReadingOrder) {
    struct Case {
        const char* name;
        Difficulty difficulty;
        std::size_t entries;
        std::string firstFive;
        SlotIndex lastSlot;
        SlotIndex slotAfter;
    };
    // The slots agree with a count from 11 that passes over multiples of ten: 43 entries fill four
    // runs of nine and seven more, so the last stands in 57.
    const Case cases[] = {
        {"Easy", 1, 43, "11 12 14 15 17", 57, 58},
        {"Difficult", 2, 49, "14 15 16 19 21", 64, 65},
        {"Hard", 3, 58, "12 13 14 15 17", 74, 75},
        {"Xtreme", 4, 53, "11 12 13 16 17", 68, 69},
    };
    for (const Case& c : cases) {
        ResetRunState(state);
        state.difficulty = c.difficulty;
        LoadTestPuzzle(state);
        const std::string codes = ListedCodes(state);
        EXPECT_EQ(codes.substr(0, c.firstFive.size()), c.firstFive) << c.name;
        EXPECT_EQ(static_cast<std::size_t>(std::count(codes.begin(), codes.end(), ' ') + 1),
                  c.entries)
            << c.name;
        EXPECT_EQ(state.blanks[static_cast<std::size_t>(c.lastSlot)], 99) << c.name;
        EXPECT_EQ(state.slot, c.slotAfter) << c.name;
        EXPECT_EQ(state.blanks[static_cast<std::size_t>(c.slotAfter)], 0) << c.name;
        EXPECT_EQ(BoardDigits(state), TestPuzzles[static_cast<std::size_t>(c.difficulty)])
            << c.name;

        // The list is the one built from the board by any loader.
        ProgramState rebuilt;
        LoadBoard(rebuilt, BoardDigits(state));
        EXPECT_EQ(rebuilt.blanks, state.blanks) << c.name;
    }
}

TEST_F(TestPuzzlesTest, LoadingTwiceChangesNothingButTheScreen) {
    state.difficulty = 3;
    LoadTestPuzzle(state);
    const ProgramState first = state;
    const std::size_t firstOutput = device.output().size();
    // No reset in between: a load that appended to the old list would move the slot on and fail
    // below.
    LoadTestPuzzle(state);
    EXPECT_EQ(state.board, first.board);
    EXPECT_EQ(state.blanks, first.blanks);
    EXPECT_EQ(state.slot, first.slot);
    EXPECT_EQ(device.output().substr(firstOutput), device.output().substr(0, firstOutput))
        << "the second load draws the same frame";
}

TEST_F(TestPuzzlesTest, DrawsThePuzzleAndLeavesTheOutputBelowTheFrame) {
    state.difficulty = 1;
    LoadTestPuzzle(state);
    EXPECT_NE(device.output().find("    |    4 |    8 |  5 7 |\r\n"), std::string::npos);
    // The bottom line takes 28 bytes, four blanks, 22 dashes and the line end, so a last match
    // there means that nothing follows it.
    EXPECT_EQ(device.output().rfind("    ----------------------\r\n"), device.output().size() - 28);
}

}  // namespace
