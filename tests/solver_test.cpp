/*
 * Holds the two searches, SearchStepByStep and SolveBoard, to fixed figures: the final board, the
 * counts of steps, and the polls, writes and pauses a scripted device records. A test puts a
 * device in place, loads a board, sets the speed, runs a search and then reads the state, the
 * counts and the device. The state is changed by the search, so a test that runs several searches
 * loads the board again before each. Further tests cover boards without a solution, keys typed
 * during the search and the slot where the list ends. The last ones solve the generated puzzles
 * and compare each with its listed solution.
 */
#include "core/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/board_display.h"
#include "console/console.h"
#include "core/program_state.h"
#include "input/test_puzzles.h"
#include "test_support.h"
#include "tests/puzzle_texts.h"
#include "tests/support/scripted_device.h"

namespace {

// Writes of one frame: the move to row 1 and the 133 pieces of the frame go out together.
constexpr std::int64_t WRITES_PER_FRAME = 1;

// 81 blanks, so each cell of the board is on the list to be filled.
const char* const EMPTY_BOARD =
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000";
// An empty board has many solutions. This is the one expected here, because the search stops at
// the first full grid it reaches.
const std::string& EMPTY_BOARD_SOLUTION = FIRST_GRID;

// A puzzle with its solution and the work the step-by-step search needs for it. The counts do not
// depend on the speed. A placement moves one cell forward and a backtrack one cell back, so on a
// solved board their difference is the number of blanks: 98 - 55 = 43 for Easy, 391 - 310 = 81 for
// the empty board.
struct SearchCase {
    const char* name;
    std::string puzzle;
    std::string solution;
    std::int64_t placements;
    std::int64_t backtracks;
    std::int64_t checks;
};

std::vector<SearchCase> SearchCases() {
    return {
        {"Easy", std::string(TestPuzzles[1]),
         "694138257872945613513276984926514378158367429347829561469751832281693745735482196", 98,
         55, 701},
        {"Difficult", std::string(TestPuzzles[2]),
         "658913247432687195917254863296345781581726439743891526865479312374162958129538674", 448,
         399, 3842},
        {"Hard", std::string(TestPuzzles[3]),
         "269351478138794265475682391592146783684537129317829654751963842826415937943278516", 6021,
         5963, 53965},
        {"Xtreme", std::string(TestPuzzles[4]),
         "694175382357248916812369475135627894728594163946813527581736249269451738473982651", 15436,
         15383, 138702},
        {"empty board", EMPTY_BOARD, EMPTY_BOARD_SOLUTION, 391, 310, 3195},
        {"no blank cell", EMPTY_BOARD_SOLUTION, EMPTY_BOARD_SOLUTION, 0, 0, 0},
    };
}

// Gives each test a device, already in use, and a state. `use` must stay below `device`: members
// are built in the order of declaration and destroyed in reverse, so the device exists for as long
// as `use` refers to it.
class SolverTest : public ::testing::Test {
protected:
    ScriptedDevice device;
    UsingDevice use{device};
    ProgramState state;
};

// The counts of the step-by-step search: placements, backtracking steps and checks for each
// built-in puzzle and the empty board, as the search of the original program makes them.
TEST_F(SolverTest, EveryCountOfEverySpeed) {
    const Speed speeds[] = {SPEED_EXTRA_FAST, SPEED_FAST, SPEED_SLOW};
    for (const SearchCase& c : SearchCases()) {
        for (const Speed speed : speeds) {
            const std::string label = std::string(c.name) + ", speed " + std::to_string(speed);
            // The search itself; with the speed of extra fast it draws nothing.
            ScriptedDevice stepScreen;
            // Only the counters are read here, and writes are still counted when the output is
            // discarded.
            stepScreen.DiscardOutput();
            const UsingDevice useStepScreen(stepScreen);
            // Loaded again for each run, because the run before left the board filled in.
            LoadBoard(state, c.puzzle);
            state.speed = speed;
            SearchCounts counts;
            SearchStepByStep(state, counts);
            EXPECT_EQ(state.result, RESULT_SOLVED) << label;
            EXPECT_EQ(BoardDigits(state), c.solution) << label;
            EXPECT_EQ(counts.placements, c.placements) << label;
            EXPECT_EQ(counts.backtracks, c.backtracks) << label;
            EXPECT_EQ(counts.checks, c.checks) << label;
            // A search that finds a solution polls once at each backtracking step, since none of
            // those steps ends it.
            EXPECT_EQ(stepScreen.polls(), c.backtracks) << label;
            // Two drawings for each placement: Easy's 98 placements make 196 in fast and slow
            // mode.
            const std::int64_t drawings = speed == SPEED_EXTRA_FAST ? 0 : 2 * c.placements;
            EXPECT_EQ(stepScreen.writes(), drawings * WRITES_PER_FRAME) << label;
            EXPECT_EQ(stepScreen.pauses(), speed == SPEED_SLOW ? c.placements : 0) << label;

            // The program's search: the same board; fast and slow mode watch the same steps,
            // extra fast answers without drawing or pausing.
            ScriptedDevice screen;
            screen.DiscardOutput();
            // This device takes over while the first one is still alive, so the first one's
            // counters stay as they were and can be compared below.
            const UsingDevice useScreen(screen);
            LoadBoard(state, c.puzzle);
            state.speed = speed;
            SolveBoard(state);
            EXPECT_EQ(state.result, RESULT_SOLVED) << label;
            EXPECT_EQ(BoardDigits(state), c.solution) << label;
            // For extra fast only the result, the solution and the absence of drawing and pausing
            // are checked; the number of polls is left open.
            if (speed == SPEED_EXTRA_FAST) {
                EXPECT_EQ(screen.writes(), 0) << label;
                EXPECT_EQ(screen.pauses(), 0) << label;
            } else {
                EXPECT_EQ(screen.polls(), stepScreen.polls()) << label;
                EXPECT_EQ(screen.writes(), stepScreen.writes()) << label;
                EXPECT_EQ(screen.pauses(), stepScreen.pauses()) << label;
            }
        }
    }
}

TEST_F(SolverTest, BothDrawingsOfAPlacementShowTheNewDigit) {
    LoadBoard(state, TestPuzzles[1]);
    state.speed = SPEED_FAST;
    SolveBoard(state);
    // Easy's first listed cell is row 1, column 1: 1 and 2 stand in its box, so 3 goes first.
    const std::string firstRow = "    |3   4 |";
    const std::string& out = device.output();
    const std::size_t first = out.find(firstRow);
    // Has to stop the test: npos + 1 wraps round to 0, so the next search would start again at the
    // beginning.
    ASSERT_NE(first, std::string::npos);
    // Starting one character further on, the search can only find a second copy of the row, which
    // is the other drawing.
    EXPECT_NE(out.find(firstRow, first + 1), std::string::npos);
}

// The search's output as a sequence: F for each whole frame, M for each pause, ? for any other
// piece; a frame is what follows a move to row 1 up to the next frame or pause.
std::string FramesAndPauses(const std::string& out, std::size_t frameLength) {
    const std::string frameStart = "\x1b[1;1H";
    const std::string pause(ScriptedDevice::PAUSE_MARK);
    std::string sequence;
    std::size_t at = 0;
    while (at < out.size()) {
        if (out.compare(at, pause.size(), pause) == 0) {
            sequence += 'M';
            at += pause.size();
            continue;
        }
        // Both searches start one past `at`, so a piece never finds its own beginning and is at
        // least one character long, which keeps the loop moving. npos is the largest value, so the
        // minimum picks whichever mark was found.
        const std::size_t end = std::min(out.find(frameStart, at + 1), out.find(pause, at + 1));
        // With no further mark the piece runs to the end of the output.
        const std::size_t length = std::min(end, out.size()) - at;
        const bool frame = out.compare(at, frameStart.size(), frameStart) == 0;
        // A frame counts only at its full length, so one that is cut short or has extra text
        // behind it shows up as '?'.
        sequence += frame && length == frameLength ? 'F' : '?';
        at += length;
    }
    return sequence;
}

TEST_F(SolverTest, SlowModePausesBetweenTheTwoDrawingsOfEachPlacement) {
    // Every frame of the board has the same length: each cell takes two characters.
    ScriptedDevice probe;
    const UsingDevice useProbe(probe);
    LoadBoard(state, TestPuzzles[1]);
    // A single drawing outside any search, so the size of the output is the length of one frame.
    DrawBoard(state);
    const std::size_t frameLength = probe.output().size();

    const struct {
        Speed speed;
        std::string perPlacement;
    } cases[] = {{SPEED_SLOW, "FMF"}, {SPEED_FAST, "FF"}};
    for (const auto& c : cases) {
        ScriptedDevice screen;
        const UsingDevice useScreen(screen);
        LoadBoard(state, TestPuzzles[1]);
        state.speed = c.speed;
        SearchCounts counts;
        SearchStepByStep(state, counts);
        std::string expected;
        // Backtracking steps draw nothing and add no letter. For slow mode the 98 placements give
        // 294 letters.
        for (std::int64_t i = 0; i < counts.placements; ++i) expected += c.perPlacement;
        // Guards against an empty match: without placements the expected sequence and the output
        // would both be empty.
        EXPECT_EQ(counts.placements, 98) << "speed " << c.speed;
        EXPECT_EQ(FramesAndPauses(screen.output(), frameLength), expected) << "speed " << c.speed;
    }
}

// The first blank is row 1, column 9. The digits 1 to 8 stand in its row and the 9 just below it,
// so all nine checks fail and the first step back already leaves the list.
TEST_F(SolverTest, AQuickDeadEndIsUnsolvableWithoutPollingAndLeavesTheBoardAsLoaded) {
    const std::string puzzle = "123456780000000009" + std::string(63, '0');
    LoadBoard(state, puzzle);
    state.speed = SPEED_FAST;
    SearchCounts counts;
    SearchStepByStep(state, counts);
    EXPECT_EQ(state.result, RESULT_UNSOLVABLE);
    // The slot one step back from the first one; the search ends there whenever a board has no
    // solution.
    EXPECT_EQ(state.slot, 9);
    EXPECT_EQ(counts.checks, 9);
    EXPECT_EQ(counts.placements, 0);
    EXPECT_EQ(counts.backtracks, 1);
    // The step back that ends the search returns before it reaches the poll.
    EXPECT_EQ(device.polls(), 0);
    // Nothing is drawn even in fast mode, because drawing belongs to placements and there were
    // none.
    EXPECT_EQ(device.writes(), 0);
    EXPECT_EQ(BoardDigits(state), puzzle);
}

// The wrong 3 clashes with no other given, so the contradiction only appears after digits have
// been placed.
TEST_F(SolverTest, AConsistentWrongGivenIsUnsolvableAfterADeepSearch) {
    std::string puzzle(TestPuzzles[1]);
    puzzle[0] = '3';  // Easy's only solution has 6 here
    LoadBoard(state, puzzle);
    state.speed = SPEED_EXTRA_FAST;
    SearchCounts counts;
    SearchStepByStep(state, counts);
    EXPECT_EQ(state.result, RESULT_UNSOLVABLE);
    EXPECT_EQ(state.slot, 9);
    // Each cell is set back to blank before the search leaves it backwards, so only the givens
    // remain.
    EXPECT_EQ(BoardDigits(state), puzzle);
    EXPECT_GT(counts.placements, 0);
    EXPECT_EQ(device.polls(), counts.backtracks - 1)
        << "the step that ends the search polls nothing";
}

TEST_F(SolverTest, XOnABacktrackingStepEndsTheProgramAtOnce) {
    // Keys pending together at one poll: the first is taken and the rest dropped, so the x
    // behind a key without a character is never read.
    device.TypeAtPoll(1, "");
    device.TypeAtPoll(1, "x");
    device.TypeAtPoll(2, "x");
    device.TypeAtPoll(2, "q");
    device.DiscardOutput();
    LoadBoard(state, TestPuzzles[4]);
    state.speed = SPEED_FAST;
    SearchCounts counts;
    // The state and counts are passed by reference, so they can still be examined after the
    // exception.
    try {
        SearchStepByStep(state, counts);
        FAIL() << "the search went on after x";
    } catch (const ConsoleEnded& ended) {
        EXPECT_EQ(ended.status, 0);
    }
    EXPECT_EQ(device.polls(), 2) << "the x behind the key without a character was read";
    // The search polls once at each step back, so ending at poll 2 means two backtracks.
    EXPECT_EQ(counts.backtracks, 2);
    EXPECT_EQ(device.keysLeft(), 0u) << "the q pending with the x is dropped";
    EXPECT_EQ(device.writes(), 2 * counts.placements * WRITES_PER_FRAME)
        << "nothing is written on the way out";
    // The result is set only when the search reaches a solution or runs out of values; leaving
    // through the exception does neither.
    EXPECT_EQ(state.result, RESULT_NONE);
}

TEST_F(SolverTest, OtherKeysReadWhileBacktrackingAreDropped) {
    // The capital "X" is among them because the comparison with "x" is exact. Easy polls 55 times,
    // so all five keys come up.
    const char* const keys[] = {"X", "a", "\b", "", "y"};
    std::int64_t poll = 0;
    // The increment comes first, so the keys are typed at polls 1 to 5, one at each.
    for (const char* key : keys) device.TypeAtPoll(++poll, key);
    device.DiscardOutput();
    LoadBoard(state, TestPuzzles[1]);
    state.speed = SPEED_FAST;
    SearchCounts counts;
    SearchStepByStep(state, counts);
    EXPECT_EQ(state.result, RESULT_SOLVED);
    EXPECT_EQ(device.keysLeft(), 0u) << "every key was typed at its poll";
    EXPECT_EQ(device.polls(), counts.backtracks) << "no key ended the search early";
    EXPECT_EQ(state.keyText, "") << "keys polled by the search are not kept";
}

TEST_F(SolverTest, ASearchThatNeverBacktracksNeverReadsTheKeyboard) {
    std::string puzzle = EMPTY_BOARD_SOLUTION;
    // The four cells lie in different rows, so each row lacks a single digit, only that digit
    // fits, and the search never steps back.
    for (const std::size_t i : {0u, 10u, 40u, 80u}) puzzle[i] = '0';
    // Typed without a poll number, so it waits from the start and would end the search at its
    // first poll.
    device.Type("x");
    LoadBoard(state, puzzle);
    state.speed = SPEED_EXTRA_FAST;
    SearchCounts counts;
    SearchStepByStep(state, counts);
    EXPECT_EQ(state.result, RESULT_SOLVED);
    EXPECT_EQ(BoardDigits(state), EMPTY_BOARD_SOLUTION);
    EXPECT_EQ(device.polls(), 0);
    // The key is still waiting, which shows that the keyboard was not read.
    EXPECT_EQ(device.keysLeft(), 1u);
}

TEST_F(SolverTest, TheEndMarkOfAFullListIsReadInSlot101) {
    for (const bool stepByStep : {true, false}) {
        LoadBoard(state, EMPTY_BOARD);
        state.speed = SPEED_EXTRA_FAST;
        SearchCounts counts;
        if (stepByStep) {
            SearchStepByStep(state, counts);
        } else {
            SolveBoard(state);
        }
        // The slot numbers have gaps. One step back from the first slot gives 9, so counting by
        // ones would put the end mark behind 81 cells at 91, not 101.
        EXPECT_EQ(state.slot, 101) << (stepByStep ? "step by step" : "extra fast");
        // The end mark is 0 and is unpacked like any other code, which leaves row and column at 0.
        // Both searches must agree on this.
        EXPECT_EQ(state.row, 0) << (stepByStep ? "step by step" : "extra fast");
        EXPECT_EQ(state.col, 0) << (stepByStep ? "step by step" : "extra fast");
    }
}

class GeneratedPuzzleTest : public ::testing::TestWithParam<GeneratedPuzzle> {};

// Runs once for each generated puzzle, with a device and state of its own, in extra fast mode so
// that nothing is drawn.
TEST_P(GeneratedPuzzleTest, ReachesTheOnlySolution) {
    ScriptedDevice device;
    const UsingDevice use(device);
    ProgramState state;
    LoadBoard(state, GetParam().puzzle);
    state.speed = SPEED_EXTRA_FAST;
    SolveBoard(state);
    EXPECT_EQ(state.result, RESULT_SOLVED) << "puzzle " << GetParam().puzzle;
    EXPECT_EQ(BoardDigits(state), GetParam().solution) << "puzzle " << GetParam().puzzle;
}

INSTANTIATE_TEST_SUITE_P(FromGenerator, GeneratedPuzzleTest,
                         ::testing::ValuesIn(ReadGeneratedPuzzles()), [](const auto& entry) {
                             // The index counts from 0, so the names start at puzzle1. GoogleTest
                             // needs them to be unique and made of letters, digits or underscores.
                             return "puzzle" + std::to_string(entry.index + 1);
                         });

// An empty list would create no puzzle tests at all, and so no failure among them; this test fails
// instead and names the file.
TEST(GeneratedPuzzleDataTest, FileIsRead) {
    EXPECT_FALSE(ReadGeneratedPuzzles().empty()) << TEST_DATA_DIR "/generated.txt";
}

}  // namespace
