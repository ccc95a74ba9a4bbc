// The exact solver that extra fast answers with: the same board as the step-by-step search
// wherever that search ends in reasonable time, and a sound answer everywhere else.
#include "core/exact/exact_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "core/clash_rule.h"
#include "core/program_state.h"
#include "core/solver.h"
#include "input/test_puzzles.h"
#include "test_support.h"
#include "tests/puzzle_texts.h"
#include "tests/reference/reference_counter.h"
#include "tests/reference/regression_lines.h"
#include "tests/support/scripted_device.h"

namespace {

const std::string EMPTY(81, '0');

// Rows 1 to 4 end in 5, 6, 7 and 8, row 7 has a 9 in column 7 and row 9 starts 1 2 3 4: the
// last cell can take no digit, which the step-by-step search only finds there.
const std::string MISTYPED = "000000005000000006000000007000000008" + std::string(18, '0') +
                             "000000900" + "000000000" + "123400000";

std::string DigitsOf(const PuzzleCells& cells) {
    std::string digits;
    for (const std::uint8_t cell : cells) digits += static_cast<char>('0' + cell);
    return digits;
}

// What is wrong with `solution` as a solution of `puzzle`; empty when it is one.
std::string SolutionFault(const std::string& puzzle, const PuzzleCells& solution) {
    for (std::size_t i = 0; i < 81; ++i) {
        if (solution[i] < 1 || solution[i] > 9) return "cell " + std::to_string(i + 1) + " blank";
        if (puzzle[i] != '0' && puzzle[i] != '.' && solution[i] != puzzle[i] - '0') {
            return "given " + std::to_string(i + 1) + " changed";
        }
    }
    if (FindGivenClash(solution)) return "a digit twice in a unit";
    return "";
}

// Every `step`-th puzzle of the 17-clue collection: each has exactly one solution.
std::vector<std::string> SeventeenCluePuzzles(std::size_t step) {
    std::vector<std::string> puzzles;
    std::ifstream data(TEST_DATA_DIR "/puzzles17.txt");
    std::string line;
    for (std::size_t number = 0; std::getline(data, line);) {
        if (line.empty() || line.front() == '#') continue;
        if (number++ % step == 0) puzzles.push_back(line.substr(0, 81));
    }
    return puzzles;
}

// Backtracking steps the step-by-step search may take here: the Xtreme puzzle takes 15,383.
constexpr std::int64_t STEP_SEARCH_BUDGET = 20000;

struct BoardCase {
    std::string name;
    std::string digits;
};

// Boards with many solutions, without one, with clashing givens, and boards found slow to
// solve, made from the built-in and generated puzzles (see the file's header).
std::vector<BoardCase> VariantBoards() {
    std::vector<BoardCase> boards;
    std::ifstream data(TEST_DATA_DIR "/variants.txt");
    std::string line;
    while (std::getline(data, line)) {
        if (line.empty() || line.front() == '#') continue;
        boards.push_back({line.substr(82), line.substr(0, 81)});
    }
    return boards;
}

// The built-in puzzles, the generated ones and their variants, and a few boards of note.
std::vector<BoardCase> EquivalenceCases() {
    std::vector<BoardCase> cases = {
        {"empty board", EMPTY},
        {"no blank cell", EASY_SOLUTION},
        {"quick dead end", QUICK_DEAD_END},
    };
    for (std::size_t d = 1; d <= 4; ++d) {
        cases.push_back({"built-in " + std::to_string(d), std::string(TestPuzzles[d])});
    }
    const std::vector<GeneratedPuzzle> generated = ReadGeneratedPuzzles();
    for (std::size_t line = 0; line < generated.size(); ++line) {
        cases.push_back({"generated line " + std::to_string(line + 1), generated[line].puzzle});
    }
    const std::vector<BoardCase> variants = VariantBoards();
    cases.insert(cases.end(), variants.begin(), variants.end());
    return cases;
}

// Every field of the two states that differs, named; empty when they agree.
std::string StateDifferences(const ProgramState& got, const ProgramState& want) {
    std::string out;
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
    return out;
}

TEST(ExtraFastTest, LeavesWhatTheStepByStepSearchLeavesWhereverItEnds) {
    std::int64_t compared = 0;
    for (const BoardCase& c : EquivalenceCases()) {
        ProgramState loaded;
        LoadBoard(loaded, c.digits);
        loaded.speed = SPEED_EXTRA_FAST;
        // Fields that no search step sets to these values.
        loaded.candidate = 7;
        loaded.conflict = 1;
        loaded.row = 4;
        loaded.col = 6;

        ProgramState fast = loaded;
        ScriptedDevice quiet;
        {
            const UsingDevice use(quiet);
            SolveBoard(fast);
        }

        // A search that runs too long for a test is ended with "x", as a user would end it.
        ProgramState stepped = loaded;
        ScriptedDevice budget;
        budget.TypeAtPoll(STEP_SEARCH_BUDGET + 1, "x");
        const UsingDevice use(budget);
        try {
            SearchCounts counts;
            SearchStepByStep(stepped, counts);
        } catch (const ConsoleEnded&) {
            // Too long to wait for here: a solution must at least be one.
            if (fast.result == RESULT_SOLVED) {
                EXPECT_EQ(SolutionFault(c.digits, PuzzleCellsOf(BoardDigits(fast))), "") << c.name;
            }
            continue;
        }
        EXPECT_EQ(StateDifferences(fast, stepped), "") << c.name << ": " << c.digits;
        ++compared;
    }
    // Not a count of tests: a guard that the boards are not all too long for the search.
    EXPECT_GT(compared, 150) << "boards compared";
}

TEST(ExactSolverTest, TheEmptyBoardGivesTheSearchsFirstBoard) {
    PuzzleCells solution{};
    ASSERT_TRUE(FindFirstSolution(PuzzleCellsOf(EMPTY), solution));
    EXPECT_EQ(DigitsOf(solution), FIRST_GRID);
}

TEST(ExactSolverTest, SeventeenCluePuzzlesGetTheirOnlySolution) {
    const std::vector<std::string> puzzles = SeventeenCluePuzzles(250);
    ASSERT_FALSE(puzzles.empty()) << TEST_DATA_DIR "/puzzles17.txt";
    for (const std::string& puzzle : puzzles) {
        PuzzleCells solution{};
        ASSERT_TRUE(FindFirstSolution(PuzzleCellsOf(puzzle), solution)) << puzzle;
        EXPECT_EQ(SolutionFault(puzzle, solution), "") << puzzle;
        EXPECT_EQ(SolveFirst(PuzzleCellsOf(puzzle), solution), SolutionCount::ONE) << puzzle;
    }
}

TEST(ExactSolverTest, BoardsWithoutASolution) {
    const BoardCase cases[] = {
        // A cell with no digit left, found only at the last cell by a search in reading order.
        {"the mistyped board", MISTYPED},
        {"a cell with no digit left", "123456780000000009" + std::string(63, '0')},
        // Digit 1 has no place left in box 1: rows 1 and 2 and columns 1 and 2 hold it
        // elsewhere, and row 3 is full.
        {"a digit with no place in a box", "000100000000000100" + std::string("009000000") +
                                               "010000000" + "000000000" + "000000000" +
                                               "100000000" + std::string(18, '0')},
        // Row 1 still needs 1, 2, 3, 4 and 9, and its first three cells can take only 1 or 2.
        {"three cells sharing two digits",
         "000005678" + std::string("349000000") + std::string(63, '0')},
        // Sparse boards that took this solver's search longest before it learned pigeonholes.
        {"sparse board one",
         "3..7..........1........8................5.63..7..........3.....2..6.....81......7"},
        {"sparse board two",
         "......7.......7..37....4.......156.......9...1...........3..8...8.7.....9.....45."},
    };
    for (const BoardCase& c : cases) {
        PuzzleCells solution{};
        solution.fill(5);
        EXPECT_FALSE(FindFirstSolution(PuzzleCellsOf(c.digits), solution)) << c.name;
        EXPECT_EQ(solution[0], 5) << c.name << ": the solution is left untouched";
        EXPECT_EQ(SolveFirst(PuzzleCellsOf(c.digits), solution), SolutionCount::NONE) << c.name;
    }
}

TEST(ExactSolverTest, ClashingGivensHaveNoSolution) {
    PuzzleCells solution{};
    EXPECT_FALSE(FindFirstSolution(PuzzleCellsOf("55" + std::string(79, '0')), solution));
    EXPECT_EQ(
        SolveFirst(PuzzleCellsOf("5" + std::string(8, '0') + "5" + std::string(71, '0')), solution),
        SolutionCount::NONE);
}

TEST(ExactSolverTest, CountsSolutionsUpToTwo) {
    PuzzleCells solution{};
    EXPECT_EQ(SolveFirst(PuzzleCellsOf(EMPTY), solution), SolutionCount::SEVERAL);
    EXPECT_EQ(SolveFirst(PuzzleCellsOf(std::string(TestPuzzles[4])), solution), SolutionCount::ONE);
    EXPECT_EQ(SolveFirst(PuzzleCellsOf(TWO_WAYS), solution), SolutionCount::SEVERAL);
}

const char* CountName(SolutionCount count) {
    switch (count) {
        case SolutionCount::NONE:
            return "NONE";
        case SolutionCount::ONE:
            return "ONE";
        case SolutionCount::SEVERAL:
            return "SEVERAL";
    }
    return "?";
}

TEST(ExactSolverTest, SolveFirstTellsWhetherTheFirstSolutionIsTheOnlyOne) {
    struct Case {
        std::string name;
        std::string puzzle;
        SolutionCount count;
        std::string solution;  // empty: left untouched
    };
    std::vector<Case> cases = {
        {"the empty board", EMPTY, SolutionCount::SEVERAL, FIRST_GRID},
        {"two ways to fill four cells", TWO_WAYS, SolutionCount::SEVERAL, TWO_WAYS_FIRST},
        {"no blank cell", EASY_SOLUTION, SolutionCount::ONE, EASY_SOLUTION},
        {"Easy", std::string(TestPuzzles[1]), SolutionCount::ONE, EASY_SOLUTION},
        {"a quick dead end", QUICK_DEAD_END, SolutionCount::NONE, ""},
        {"the mistyped board", MISTYPED, SolutionCount::NONE, ""},
        {"clashing givens", "55" + std::string(79, '0'), SolutionCount::NONE, ""},
        {"16 givens, no solution, found by a climb",
         "800000010400000500000000070000051804000000000020000000100405000000008000002000003",
         SolutionCount::NONE, ""},
        {"a cell whose smaller digits fall only one by one, found by a climb",
         "800000060000000000200000400000051824000000000000000000100405000000080000002000003",
         SolutionCount::SEVERAL,
         "813247569645139278279568431367951824421873695958624317136495782794382156582716943"},
        {"a cell whose smaller digits are refuted only one at a time, found by a climb",
         "800000006000000000200000400000051824000000000000000000000405002100082000000000007",
         SolutionCount::SEVERAL,
         "813247596645139278279568413367951824421873659958624731736415982194782365582396147"},
        {"a cell whose smaller digits are asked one at a time until one fits, found by a climb",
         "000000060000000000002041000000002000050000006000804050008000703000000009300000600",
         SolutionCount::SEVERAL,
         "134578962586239174792641538463152897851793246927864351648915723275386419319427685"},
    };
    const std::vector<GeneratedPuzzle> generated = ReadGeneratedPuzzles();
    ASSERT_FALSE(generated.empty());
    for (std::size_t line = 0; line < generated.size(); line += 20) {
        cases.push_back({"generated line " + std::to_string(line + 1), generated[line].puzzle,
                         SolutionCount::ONE, generated[line].solution});
    }
    for (const Case& c : cases) {
        PuzzleCells solution{};
        solution.fill(5);
        const SolutionCount count = SolveFirst(PuzzleCellsOf(c.puzzle), solution);
        EXPECT_STREQ(CountName(count), CountName(c.count)) << c.name;
        EXPECT_EQ(DigitsOf(solution), c.solution.empty() ? std::string(81, '5') : c.solution)
            << c.name;
    }
}

// Every fourth board with a solution of the frozen regression file, '0' a blank, the costliest
// for this solver (in steps) first: boards that climbs found hard, kept whatever the climbs keep
// since, and a fixed part of them so that the tests stay short.
const std::vector<std::string>& CostliestFrozenBoards() {
    static const std::vector<std::string> boards = [] {
        std::vector<std::pair<std::int64_t, std::string>> costs;
        std::ifstream data(EXACT_REGRESSION_FILE);
        std::string line;
        for (std::size_t number = 0; std::getline(data, line);) {
            if (IsRegressionComment(line)) continue;
            const std::optional<RegressionCase> frozen = ParseRegressionLine(line);
            if (!frozen || number++ % 4 != 0 || frozen->count == "none") continue;
            std::string board = frozen->cells;
            std::replace(board.begin(), board.end(), '.', '0');
            PuzzleCells solution{};
            ExactSolveCost cost;
            SolveFirst(PuzzleCellsOf(board), solution, {}, &cost);
            costs.emplace_back(cost.steps, board);
        }
        std::stable_sort(costs.begin(), costs.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::string> sorted;
        for (const auto& cost : costs) sorted.push_back(cost.second);
        return sorted;
    }();
    return boards;
}

// The board of those that costs this solver the most steps: the longest search known, whatever
// the solver has learned since the climbs.
const std::string& LongSearch() {
    static const std::string none;
    return CostliestFrozenBoards().empty() ? none : CostliestFrozenBoards().front();
}

TEST(ExactSolverTest, TheCostliestClimbedBoardsGetTheirFirstSolution) {
    // The first solution is the one where no cell can take a smaller digit with the cells
    // before it as they are: each such digit is asked of the solver as a board of its own.
    const std::vector<std::string>& costliest = CostliestFrozenBoards();
    ASSERT_GE(costliest.size(), 3U) << EXACT_REGRESSION_FILE;
    const std::vector<std::string> boards(costliest.begin(), costliest.begin() + 3);
    for (const std::string& board : boards) {
        PuzzleCells first{};
        ASSERT_TRUE(FindFirstSolution(PuzzleCellsOf(board), first)) << board;
        EXPECT_EQ(SolutionFault(board, first), "") << board;
        PuzzleCells before = PuzzleCellsOf(board);
        for (std::size_t i = 0; i < 81; ++i) {
            for (std::uint8_t smaller = 1; before[i] == 0 && smaller < first[i]; ++smaller) {
                PuzzleCells asked = before;
                asked[i] = smaller;
                PuzzleCells other{};
                EXPECT_FALSE(FindFirstSolution(asked, other))
                    << board << ": cell " << i + 1 << " can take " << int{smaller};
            }
            before[i] = first[i];
        }
    }
}

// The answer of a board that leaves out two digits or more, checked against the reference's
// count and first solution; counts the boards with none and with several in `none`, `several`.
void ExpectLeavingOutDigitsAnswered(const PuzzleCells& puzzle, const std::string& where, int& none,
                                    int& several) {
    ReferenceGrid cells{};
    std::copy(puzzle.begin(), puzzle.end(), cells.begin());
    const AllowedDigits allowed = AllowedOf(cells);
    const std::int64_t count = CountSolutions(allowed, 2);
    PuzzleCells solution{};
    solution.fill(5);
    const SolutionCount said = SolveFirst(puzzle, solution);
    ASSERT_NE(count, 1) << where << ": a board leaving out two digits has one solution";
    if (count == 0) {
        ++none;
        EXPECT_STREQ(CountName(said), CountName(SolutionCount::NONE)) << where;
        EXPECT_EQ(DigitsOf(solution), std::string(81, '5')) << where;
        return;
    }
    ++several;
    EXPECT_STREQ(CountName(said), CountName(SolutionCount::SEVERAL)) << where;
    const std::optional<ReferenceGrid> first = FirstSolution(allowed);
    ASSERT_TRUE(first) << where;
    PuzzleCells expected{};
    std::copy(first->begin(), first->end(), expected.begin());
    EXPECT_EQ(DigitsOf(solution), DigitsOf(expected)) << where;
}

// Boards whose givens leave out two digits or more, whose solutions the solver searches only with
// those digits in ascending order along the first row. A whole grid without its 8s and 9s, which
// settles to its first solution once the first row takes them in order, and boards from random
// grids with every cell of two to five digits taken away and some others, a third of them with
// one given moved, most of which then have no solution.
TEST(ExactSolverTest, BoardsLeavingOutDigitsGetTheReferencesAnswer) {
    int several = 0;
    int none = 0;
    std::string grid = EASY_SOLUTION;
    std::replace(grid.begin(), grid.end(), '8', '0');
    std::replace(grid.begin(), grid.end(), '9', '0');
    ExpectLeavingOutDigitsAnswered(PuzzleCellsOf(grid), "Easy's solution without 8s and 9s", none,
                                   several);
    std::mt19937 random(20261220);
    for (int board = 0; board < 120; ++board) {
        const ReferenceGrid solved = RandomGrid(random);
        std::vector<std::uint8_t> digits = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        std::shuffle(digits.begin(), digits.end(), random);
        const std::size_t leftOut = 2 + static_cast<std::size_t>(board % 4);  // 2 to 5
        std::uint32_t absent = 0;
        for (std::size_t k = 0; k < leftOut; ++k) absent |= 1U << digits[k];
        std::bernoulli_distribution kept(0.45 + 0.05 * (board % 5));
        PuzzleCells puzzle{};
        for (std::size_t i = 0; i < 81; ++i) {
            if ((absent >> solved[i] & 1U) == 0 && kept(random)) puzzle[i] = solved[i];
        }
        if (board % 3 == 2) {
            // A given moved to a blank where no given of its row, column or box forbids it.
            std::uniform_int_distribution<std::size_t> cell(0, 80);
            for (int tries = 0; tries < 100; ++tries) {
                const std::size_t from = cell(random);
                const std::size_t to = cell(random);
                if (puzzle[from] == 0 || puzzle[to] != 0) continue;
                PuzzleCells moved = puzzle;
                moved[to] = moved[from];
                moved[from] = 0;
                if (!FindGivenClash(moved)) {
                    puzzle = moved;
                    break;
                }
            }
        }
        ExpectLeavingOutDigitsAnswered(
            puzzle, "board " + std::to_string(board) + ": " + DigitsOf(puzzle), none, several);
    }
    // Both kinds of answer are met, so neither half of the check is idle.
    EXPECT_GT(several, 20);
    EXPECT_GE(none, 5);
}

TEST(ExactSolverTest, TicksDuringALongSearchAndStopsWhenATickEndsIt) {
    const std::string& board = LongSearch();
    ASSERT_FALSE(board.empty()) << EXACT_REGRESSION_FILE;
    ExactSolveCost cost;
    PuzzleCells solution{};
    ASSERT_NE(SolveFirst(PuzzleCellsOf(board), solution, {}, &cost), SolutionCount::NONE);
    ASSERT_GT(cost.steps, 2 * EXACT_SEARCH_TICK_NODES)
        << "no climbed board takes a long search any more: climb again (bench/climb.sh)";

    std::int64_t ticks = 0;
    ASSERT_TRUE(FindFirstSolution(PuzzleCellsOf(board), solution, [&ticks] { ++ticks; }));
    EXPECT_EQ(SolutionFault(board, solution), "");
    EXPECT_EQ(ticks, cost.steps / EXACT_SEARCH_TICK_NODES);

    struct Stop {};
    std::int64_t ticksBeforeStop = 0;
    EXPECT_THROW(FindFirstSolution(PuzzleCellsOf(board), solution,
                                   [&ticksBeforeStop] {
                                       ++ticksBeforeStop;
                                       throw Stop{};
                                   }),
                 Stop);
    EXPECT_EQ(ticksBeforeStop, 1);
}

TEST(ExtraFastTest, XTypedDuringALongSearchEndsTheProgram) {
    ProgramState state;
    LoadBoard(state, LongSearch());
    state.speed = SPEED_EXTRA_FAST;
    ScriptedDevice typesX;
    typesX.TypeAtPoll(1, "x");
    const UsingDevice use(typesX);
    try {
        SolveBoard(state);
        FAIL() << "the search went on after x";
    } catch (const ConsoleEnded& ended) {
        EXPECT_EQ(ended.status, 0);
    }
    EXPECT_EQ(state.result, RESULT_NONE);
}

}  // namespace
