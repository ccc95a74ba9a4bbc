/*
 * Runs RunFlow on scripted keys and judges it by its return value, the text it sent and the state
 * it left. ScriptedDevice hands over the keys in order and gathers the output, so a script has to
 * answer the prompts one for one: a key too many or too few shifts the answers after it.
 */
#include "app/program_flow.h"

#include <gtest/gtest.h>

#include <string>

#include "core/program_state.h"
#include "input/test_puzzles.h"
#include "test_support.h"
#include "tests/support/scripted_device.h"

namespace {

TEST(ProgramFlowTest, TestDataIsLoadedTwiceAndSolved) {
    // In order: test data, a refused difficulty, Easy, extra fast, no hard copy, no further run.
    ScriptedDevice device({"t", "q", "e", "e", "n", "n"});
    ProgramState state;
    EXPECT_EQ(RunFlow(device, state), 0);
    EXPECT_EQ(device.keysLeft(), 0u);
    EXPECT_EQ(state.difficulty, DIFFICULTY_EASY) << "q is no difficulty";
    EXPECT_EQ(state.result, RESULT_SOLVED);
    const std::string& out = device.output();
    EXPECT_EQ(Count(out, "    |    4 |    8 |  5 7 |"), 2u) << "drawn after each of the two loads";
    EXPECT_EQ(Count(out, "\x1b[2J"), 2u) << "run start and the clear after the speed answer";
    EXPECT_NE(out.find("t\r\n Easy,Difficult,Hard, Xtreme (e,d,h,x)? e\r\n"), std::string::npos);
    EXPECT_NE(out.find("[e,f or s]? \x1b[2J"), std::string::npos)
        << "the speed answer is not echoed";
    EXPECT_NE(out.find("*** Sudoku Solved ***\r\n\r\n Do you want a hard copy (y,n)? \r\n\r\n Run "
                       "again [y or n]? "),
              std::string::npos);
}

TEST(ProgramFlowTest, UnacceptedSourceKeysRedrawInPlace) {
    // The first three keys are refused, capital T included, so the source prompt appears four
    // times before m is taken.
    ScriptedDevice device({"x", "T", "\r", "m"});
    ProgramState state;
    EXPECT_EQ(RunFlow(device, state), 1) << "the script ran out at the speed prompt";
    const std::string& out = device.output();
    EXPECT_EQ(Count(out, " Use Test data Manual data or Help [t,m or h]? "), 4u);
    EXPECT_EQ(Count(out, "? m\r\n"), 1u);
    EXPECT_EQ(Count(out, "? x"), 0u);
    EXPECT_NE(out.find("m\r\n\x1b[19;1H Extra fast, Fast or Slow [e,f or s]? "), std::string::npos);
}

TEST(ProgramFlowTest, AnUnsolvableEntryOffersNoHardCopy) {
    // The speed is asked before the digits: E and x are refused there, e is taken.
    std::deque<std::string> keys = {"m", "E", "x", "e"};
    // No givens clash, yet the last cell of row 1 can only be 9, and the 9 ending row 2 shares its
    // column and box. The 18 characters and 63 zeros make 81 cells.
    const std::string puzzle = "123456780000000009" + std::string(63, '0');
    for (const char digit : puzzle) keys.emplace_back(1, digit);
    keys.emplace_back("Y");
    ScriptedDevice device(keys);
    ProgramState state;
    EXPECT_EQ(RunFlow(device, state), 0) << "Y is not y: the program ends";
    EXPECT_EQ(state.result, RESULT_UNSOLVABLE);
    EXPECT_EQ(BoardDigits(state), puzzle);
    const std::string& out = device.output();
    EXPECT_NE(out.find("\r\n--- Sudoku Unsolvable ---\r\n\r\n Run again [y or n]? "),
              std::string::npos);
    EXPECT_EQ(out.find("hard copy"), std::string::npos);
}

TEST(ProgramFlowTest, RunAgainStartsFromAnEmptyBoardAndHelpRestartsTheRun) {
    // The first run takes t, x, e, n, y; h and z open and leave Help; the last run takes t, e, e,
    // n, n, so Easy has to replace the first run's Xtreme.
    ScriptedDevice device({"t", "x", "e", "n", "y", "h", "z", "t", "e", "e", "n", "n"});
    ProgramState state;
    EXPECT_EQ(RunFlow(device, state), 0);
    EXPECT_EQ(device.keysLeft(), 0u);
    EXPECT_EQ(state.difficulty, DIFFICULTY_EASY);
    const std::string& out = device.output();
    EXPECT_EQ(Count(out, "   Hit any key to exit Help\r\n"), 1u);
    EXPECT_EQ(Count(out, "\x1b[93;44m\x1b[2J\x1b[H"), 3u) << "first run, run again, after help";
}

TEST(ProgramFlowTest, AFreshPuzzleIsMadeForEachRunAndTheSpeedAskedAtOnce) {
    // Three keys a run: speed, hard copy, run again.
    ScriptedDevice device({"e", "n", "y", "e", "n", "n"});
    ProgramState state;
    WatchOptions options;
    options.freshPuzzle = true;
    EXPECT_EQ(RunFlow(device, state, options), 0);
    EXPECT_EQ(device.keysLeft(), 0u);
    EXPECT_EQ(state.result, RESULT_SOLVED);
    const std::string& out = device.output();
    EXPECT_EQ(Count(out, "Use Test data Manual data or Help"), 0u);
    EXPECT_EQ(Count(out, " Extra fast, Fast or Slow [e,f or s]? "), 2u);
    EXPECT_EQ(Count(out, "*** Sudoku Solved ***"), 2u);
}

}  // namespace
