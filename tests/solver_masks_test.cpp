// The search answers each placement check from masks of the digits standing in each row,
// column and box. These tests hold it to the plain scan: the same answer as CheckPlacement
// for every value tried, and the same steps, screens, polls and final state as a search that
// asks CheckPlacement itself.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/board_display.h"
#include "console/console.h"
#include "console/scripted_device.h"
#include "core/placement_check.h"
#include "core/program_state.h"
#include "core/slow_pause.h"
#include "core/solver.h"
#include "core/solver_audit.h"
#include "input/test_puzzles.h"
#include "test_support.h"

namespace {

// One board to search. `digits` holds the 81 cells row by row with '0' for a blank, and `name`
// goes into the failure messages.
struct BoardCase {
    std::string name;
    std::string digits;
    bool drawn = false;  // also searched in the modes that draw; only the small searches
};

// Changes its own copy of the string, so calls can be nested to alter several cells. The index is
// nine times the row plus the column, both counted from 0: 71 is the last cell of the eighth row,
// 80 the last of the ninth. It must be below 81, as nothing here checks it.
std::string WithDigit(std::string digits, std::size_t index, char digit) {
    digits[index] = digit;
    return digits;
}

const std::string EMPTY(81, '0');
const std::string SOLVED_GRID =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642";

std::vector<BoardCase> BoardCases() {
    std::vector<BoardCase> cases = {
        // The built-in puzzles and the empty board.
        {"Easy", std::string(TestPuzzles[1]), true},
        {"Difficult", std::string(TestPuzzles[2]), true},
        {"Hard", std::string(TestPuzzles[3])},
        {"Xtreme", std::string(TestPuzzles[4])},
        {"empty board", EMPTY, true},
        // Boards without a solution.
        {"dead end at the first cell", "123456780000000009" + std::string(63, '0'), true},
        {"Easy with a wrong given", WithDigit(std::string(TestPuzzles[1]), 0, '3'), true},
        // Givens that repeat in a unit: the masks must not lose the second one.
        {"two 4s given in the first row and box", WithDigit(std::string(TestPuzzles[1]), 0, '4'),
         true},
        {"two 9s given in the last column",
         WithDigit(WithDigit(std::string(TestPuzzles[2]), 71, '9'), 80, '9'), true},
        {"two 2s given in the last row", WithDigit(std::string(TestPuzzles[3]), 80, '2')},
        // Little or nothing to do.
        {"no blank cell", SOLVED_GRID, true},
        {"four blank cells",
         WithDigit(WithDigit(WithDigit(WithDigit(SOLVED_GRID, 0, '0'), 10, '0'), 40, '0'), 80, '0'),
         true},
        {"only the last cell blank", WithDigit(SOLVED_GRID, 80, '0'), true},
    };
    // Puzzles made by an independent generator, every 25th line of the file.
    std::ifstream data(TEST_DATA_DIR "/generated.txt");
    std::string line;
    int number = 0;
    while (std::getline(data, line)) {
        if (line.empty() || line.front() == '#') continue;
        // Only puzzle lines are counted, so blank lines and '#' lines do not shift the choice:
        // puzzles 1, 26, 51 and so on are taken.
        ++number;
        if (number % 25 != 1) continue;
        std::istringstream fields(line);
        std::string puzzle;
        fields >> puzzle;
        // Of the generated puzzles only number 26 is marked as drawn, which keeps down the
        // searches that record whole screens.
        cases.push_back({"generated line " + std::to_string(number), puzzle, number == 26});
    }
    return cases;
}

// For the tests that run a board in these three modes whatever its `drawn` flag says.
const Speed SPEEDS[] = {SPEED_EXTRA_FAST, SPEED_FAST, SPEED_SLOW};

// The modes `c` is searched in.
std::vector<Speed> SpeedsFor(const BoardCase& c) {
    if (c.drawn) return {SPEED_EXTRA_FAST, SPEED_FAST, SPEED_SLOW};
    return {SPEED_EXTRA_FAST};
}

// The search exactly as it reads step by step, asking CheckPlacement about every value.
void ReferenceSearch(ProgramState& state, SearchCounts& counts) {
    state.slot = FIRST_SLOT;
    for (;;) {
        // A code packs the row as tens and the column as units, so 47 is row 4, column 7. Code 0
        // ends the list. It is unpacked before it is tested, which is why a solved search leaves
        // row and column at 0.
        const CellCode code = state.blanks[static_cast<std::size_t>(state.slot)];
        state.row = code / 10;
        state.col = code - state.row * 10;
        if (code == 0) {
            state.result = RESULT_SOLVED;
            return;
        }
        std::int32_t& cell =
            state.board[static_cast<std::size_t>(state.row)][static_cast<std::size_t>(state.col)];
        // The search keeps no stack: the digit in the cell records how far it got there. A fresh
        // cell holds 0 and starts with 1; a cell returned to with a 4 in it goes on with 5.
        state.candidate = cell;
        bool placed = false;
        // The state's own field is the loop variable, so it stands at 10 when no digit fits, and
        // the comparison of final states sees that value.
        for (state.candidate += 1; state.candidate <= 9; state.candidate += 1) {
            ++counts.checks;
            CheckPlacement(state);
            if (state.conflict == 1) continue;
            cell = state.candidate;
            ++counts.placements;
            // With a speed above -1 each placement is drawn twice, before and after the slot moves
            // on, with the pause in between. The recorded screens depend on this order.
            if (state.speed > -1) {
                DrawBoard(state);
                SlowPause(state);
            }
            AdvanceSlot(state);
            if (state.speed > -1) DrawBoard(state);
            placed = true;
            break;
        }
        if (placed) continue;
        // The cell must be blank before the slot moves back. Otherwise its digit would go on
        // blocking values in earlier cells, and the next visit would not start from 1 again.
        cell = 0;
        ++counts.backtracks;
        RetreatSlot(state);
        // Moving back past the first slot means that the first cell has run out of values. The
        // return comes before the poll, so an unsolvable board is polled once less than it
        // backtracks.
        if (state.slot < FIRST_SLOT) {
            state.result = RESULT_UNSOLVABLE;
            return;
        }
        // Each step back that does not end the search polls once. EndProgram leaves by an
        // exception, which RunSearch catches; a key other than "x" has no effect.
        if (PollKey() == "x") EndProgram();
    }
}

// Every field of the two states that differs, named; empty when they agree.
std::string StateDifferences(const ProgramState& got, const ProgramState& want) {
    std::string out;
    // A field added to ProgramState is compared only once it has a line of its own below. Each
    // difference adds a space and the name, so a wrong slot and row give " slot row".
    auto field = [&out](const char* name, const auto& a, const auto& b) {
        if (!(a == b)) out += std::string(" ") + name;
    };
    field("board", got.board, want.board);
    field("blanks", got.blanks, want.blanks);
    field("slot", got.slot, want.slot);
    field("row", got.row, want.row);
    field("col", got.col, want.col);
    field("candidate", got.candidate, want.candidate);
    field("conflict", got.conflict, want.conflict);
    field("result", got.result, want.result);
    field("speed", got.speed, want.speed);
    field("keyText", got.keyText, want.keyText);
    field("keyCode", got.keyCode, want.keyCode);
    field("difficulty", got.difficulty, want.difficulty);
    field("useTestData", got.useTestData, want.useTestData);
    return out;
}

// A loaded board with fields the search must not touch, or must leave as they were, set to
// values no search step gives them.
ProgramState Loaded(const std::string& digits, Speed speed) {
    ProgramState state;
    LoadBoard(state, digits);
    // These are set after LoadBoard, so nothing it writes can replace them. On a board without
    // blank cells the reference never enters its candidate loop, so candidate 7 and conflict 1
    // must still stand at the end.
    state.speed = speed;
    state.candidate = 7;
    state.conflict = 1;
    state.row = 4;
    state.col = 6;
    state.keyText.push_back('t');
    state.keyCode = 116;
    return state;
}

// What one search leaves behind: its state and counts, and what the device recorded. `ended` is
// true only when the search left through ConsoleEnded with status 0; a normal return leaves it
// false.
struct Outcome {
    ProgramState state;
    SearchCounts counts;
    std::int64_t polls = 0;
    std::int64_t writes = 0;
    std::int64_t pauses = 0;
    std::string output;
    bool ended = false;
    std::size_t keysLeft = 0;
};

// A key that becomes pending just before the search's poll number `poll`.
struct TimedKey {
    std::int64_t poll;
    std::string key;
};

// Runs `search` on `start` with `keys` typed at their polls.
template <typename Search>
Outcome RunSearch(Search search, const ProgramState& start, const std::vector<TimedKey>& keys) {
    // Each run has its own device, so the polls, writes, pauses and output read from it below
    // belong to this search alone.
    ScriptedDevice device;
    for (const TimedKey& timed : keys) device.TypeAtPoll(timed.poll, timed.key);
    UseConsoleDevice(device);
    Outcome outcome;
    // The copy lets two searches begin from the same state. The search works directly on the
    // outcome's state and counts, so what it did before an exception is kept.
    outcome.state = start;
    try {
        search(outcome.state, outcome.counts);
    } catch (const ConsoleEnded& ended) {
        outcome.ended = ended.status == 0;
    }
    outcome.polls = device.polls();
    outcome.writes = device.writes();
    outcome.pauses = device.pauses();
    outcome.output = device.output();
    outcome.keysLeft = device.keysLeft();
    return outcome;
}

void ExpectSameOutcome(const Outcome& got, const Outcome& want, const std::string& label) {
    // The differences are compared as text, so a failure prints the names of the fields.
    EXPECT_EQ(StateDifferences(got.state, want.state), "") << label;
    EXPECT_EQ(got.counts.placements, want.counts.placements) << label;
    EXPECT_EQ(got.counts.backtracks, want.counts.backtracks) << label;
    EXPECT_EQ(got.counts.checks, want.counts.checks) << label;
    EXPECT_EQ(got.polls, want.polls) << label;
    EXPECT_EQ(got.writes, want.writes) << label;
    EXPECT_EQ(got.pauses, want.pauses) << label;
    // A plain truth test keeps a failure from printing two whole recordings.
    EXPECT_TRUE(got.output == want.output) << label << ": the screens differ";
    EXPECT_EQ(got.ended, want.ended) << label;
    EXPECT_EQ(got.keysLeft, want.keysLeft) << label;
}

std::string Label(const BoardCase& c, Speed speed) {
    return c.name + ", speed " + std::to_string(speed);
}

// Gives RunSearch a function with exactly the two parameters it passes; SolveBoard can also be
// called with the state alone.
void Solve(ProgramState& state, SearchCounts& counts) { SolveBoard(state, counts); }

TEST(SolverMasksTest, AnswersEveryValueTriedAsCheckPlacementDoes) {
    for (const BoardCase& c : BoardCases()) {
        for (const Speed speed : SpeedsFor(c)) {
            ScriptedDevice device;
            device.DiscardOutput();
            UseConsoleDevice(device);
            ProgramState state = Loaded(c.digits, speed);
            SearchCounts counts;
            PlacementAudit audit;
            SolveBoardAudited(state, counts, audit);
            const std::string label = Label(c, speed);
            EXPECT_EQ(audit.disagreements, 0) << label << ": first at " << audit.firstDisagreement;
            // Zero disagreements could also mean that nothing was compared, so the comparisons
            // must number as many as the checks the search counted.
            EXPECT_EQ(audit.compared, counts.checks) << label << ": every value tried is compared";
        }
    }
}

// Ties the audited search to the plain one, so that the agreement found in the test above holds
// for SolveBoard too.
TEST(SolverMasksTest, TheAuditedSearchIsTheSearch) {
    for (const BoardCase& c : BoardCases()) {
        // One run for each board: fast where drawing is allowed, so that the screens are compared
        // as well, and extra fast for the long searches.
        const ProgramState start = Loaded(c.digits, c.drawn ? SPEED_FAST : SPEED_EXTRA_FAST);
        const Outcome audited = RunSearch(
            [](ProgramState& state, SearchCounts& counts) {
                PlacementAudit audit;
                SolveBoardAudited(state, counts, audit);
            },
            start, {});
        ExpectSameOutcome(audited, RunSearch(Solve, start, {}), c.name);
    }
}

// ReferenceSearch is the yardstick here. A change to the solver's order of steps shows up as a
// difference in the state, the counts or the device's record.
TEST(SolverMasksTest, LeavesWhatTheStepByStepSearchLeavesInEveryMode) {
    for (const BoardCase& c : BoardCases()) {
        for (const Speed speed : SpeedsFor(c)) {
            const ProgramState start = Loaded(c.digits, speed);
            ExpectSameOutcome(RunSearch(Solve, start, {}), RunSearch(ReferenceSearch, start, {}),
                              Label(c, speed));
        }
    }
}

TEST(SolverMasksTest, EndsOnXAtAnyPollAsTheStepByStepSearchDoes) {
    // "x" is typed at the poll whose number is given, with a "q" behind it that is dropped;
    // every earlier poll reads an "a", which is dropped too.
    const std::int64_t xAtPoll[] = {1, 2, 55, 1000};
    // Both boards take thousands of steps back before they are solved, so even poll 1000 is
    // reached.
    const BoardCase boards[] = {{"Xtreme", std::string(TestPuzzles[4])},
                                {"Hard", std::string(TestPuzzles[3])}};
    for (const BoardCase& c : boards) {
        for (const Speed speed : SPEEDS) {
            for (const std::int64_t poll : xAtPoll) {
                std::vector<TimedKey> keys;
                // For poll 55 this queues 54 "a" keys, one for each of polls 1 to 54; the "x" and
                // "q" then both wait at poll 55.
                for (std::int64_t earlier = 1; earlier < poll; ++earlier) {
                    keys.push_back({earlier, "a"});
                }
                keys.push_back({poll, "x"});
                keys.push_back({poll, "q"});
                const ProgramState start = Loaded(c.digits, speed);
                const Outcome got = RunSearch(Solve, start, keys);
                const std::string label = Label(c, speed) + ", x at poll " + std::to_string(poll);
                // These three are held to fixed values first, because two searches that both
                // missed the key would still agree with each other.
                EXPECT_TRUE(got.ended) << label;
                EXPECT_EQ(got.polls, poll) << label;
                EXPECT_EQ(got.keysLeft, 0u) << label;
                ExpectSameOutcome(got, RunSearch(ReferenceSearch, start, keys), label);
            }
        }
    }
}

// Each case spoils Easy, whose row 1, column 1 is blank and listed. The reference starts one above
// whatever a listed cell holds, so with a 5 there it tries 6 first, and SolveBoard must do the
// same.
TEST(SolverMasksTest, AListThatBreaksTheLoadersPromiseIsSearchedAsListed) {
    struct ListCase {
        const char* name;
        void (*spoil)(ProgramState&);
    };
    const ListCase cases[] = {
        {"a listed cell already holds a digit", [](ProgramState& state) { state.board[1][1] = 5; }},
        {"a listed cell holds the cursor mark",
         [](ProgramState& state) { state.board[1][1] = CURSOR_MARK; }},
        {"a code outside the board is listed last",
         [](ProgramState& state) {
             // Walks to the 0 that ends the list before appending; the search sets the slot back
             // to FIRST_SLOT itself. Code 10 unpacks to row 1, column 0.
             state.slot = FIRST_SLOT;
             while (state.blanks[static_cast<std::size_t>(state.slot)] != 0) AdvanceSlot(state);
             AppendBlank(state, 10);
         }},
    };
    for (const ListCase& c : cases) {
        for (const Speed speed : SPEEDS) {
            // Loaded anew for each speed and spoiled once; both searches then work on copies of
            // it.
            ProgramState start = Loaded(std::string(TestPuzzles[1]), speed);
            c.spoil(start);
            ExpectSameOutcome(RunSearch(Solve, start, {}), RunSearch(ReferenceSearch, start, {}),
                              std::string(c.name) + ", speed " + std::to_string(speed));
        }
    }
}

}  // namespace
