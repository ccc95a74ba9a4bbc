// The exact solver on its frozen regression boards (tests/data/exact_regression.txt): every
// board a climb has kept, with the answer the tests' reference counter gives for it. The file
// only grows, so these inputs hold still while the climbs rewrite data/climbed.txt.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/exact/exact_solver.h"
#include "tests/puzzle_texts.h"
#include "tests/reference/regression_lines.h"

namespace {

// The boards the file held when its test was written: it may grow, never shrink.
constexpr std::size_t FIRST_BOARDS = 869;

// Ticks of the search after which a board counts as one it never ends: eight times the steps of
// the costliest board known (192,004, a sparse board with several solutions that a climb found),
// so that a fault which keeps a search going fails the board that shows it instead of holding the
// test up.
constexpr std::int64_t RUNAWAY_TICKS = 6000;
struct RunAway {};

struct NumberedCase {
    int line = 0;
    RegressionCase expected;
};

// The cases of the file in order; a line that is neither a comment nor a case fails the test.
std::vector<NumberedCase> RegressionCases() {
    std::vector<NumberedCase> cases;
    std::ifstream file(EXACT_REGRESSION_FILE);
    EXPECT_TRUE(file.is_open()) << EXACT_REGRESSION_FILE;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (IsRegressionComment(line)) continue;
        const std::optional<RegressionCase> parsed = ParseRegressionLine(line);
        if (!parsed) {
            ADD_FAILURE() << EXACT_REGRESSION_FILE ":" << number << ": not a board and its answer";
            continue;
        }
        cases.push_back({number, *parsed});
    }
    return cases;
}

std::string DigitsOf(const PuzzleCells& cells) {
    std::string digits;
    for (const std::uint8_t cell : cells) digits += static_cast<char>('0' + cell);
    return digits;
}

// Whether `grid` holds a digit twice in a row, a column or a box.
bool HasRepeat(const std::string& grid) {
    for (std::size_t a = 0; a < 81; ++a) {
        for (std::size_t b = a + 1; b < 81; ++b) {
            const bool peers =
                a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3);
            if (peers && grid[a] == grid[b]) return true;
        }
    }
    return false;
}

const char* CountWord(SolutionCount count) {
    switch (count) {
        case SolutionCount::NONE:
            return "none";
        case SolutionCount::ONE:
            return "one";
        case SolutionCount::SEVERAL:
            return "several";
    }
    return "?";
}

TEST(ExactRegressionTest, TheFileHoldsEachBoardOnceWithASolutionOfItsGivens) {
    const std::vector<NumberedCase> cases = RegressionCases();
    EXPECT_GE(cases.size(), FIRST_BOARDS) << "lines were taken from " EXACT_REGRESSION_FILE;
    std::set<std::string> boards;
    for (const NumberedCase& c : cases) {
        const std::string where = "line " + std::to_string(c.line) + ": " + c.expected.cells;
        EXPECT_TRUE(boards.insert(c.expected.cells).second) << where << " is there twice";
        if (c.expected.solution == "none") continue;
        EXPECT_FALSE(HasRepeat(c.expected.solution)) << where << ": no solution";
        for (std::size_t cell = 0; cell < 81; ++cell) {
            const char given = c.expected.cells[cell];
            EXPECT_TRUE(given == '.' || given == c.expected.solution[cell])
                << where << ": the solution changes the given of cell " << cell + 1;
        }
    }
}

// The climbs' boards as they stand (data/climbed.txt) are all in the file, so that the test
// below checks the first solution and the count of every board a climb keeps: a board that a
// climb kept without appending it (bench/climb.sh runs cellarithmics_regression_add) fails
// here until it is appended, with the reference counter's answer.
TEST(ExactRegressionTest, TheFileHoldsEveryBoardOfTheClimbs) {
    std::set<std::string> frozen;
    for (const NumberedCase& c : RegressionCases()) frozen.insert(c.expected.cells);
    std::ifstream climbed(TEST_DATA_DIR "/climbed.txt");
    ASSERT_TRUE(climbed.is_open()) << TEST_DATA_DIR "/climbed.txt";
    std::string line;
    int boards = 0;
    for (int number = 1; std::getline(climbed, line); ++number) {
        if (IsRegressionComment(line)) continue;
        const std::optional<std::string> cells = RegressionCells(line);
        ASSERT_TRUE(cells) << "data/climbed.txt:" << number << ": not a board";
        EXPECT_TRUE(frozen.contains(*cells)) << "data/climbed.txt:" << number << ": " << *cells
                                             << " is not in " << EXACT_REGRESSION_FILE;
        ++boards;
    }
    EXPECT_GT(boards, 0) << "data/climbed.txt holds no board";
}

TEST(ExactRegressionTest, SolveFirstGivesEveryBoardTheReferencesAnswer) {
    const std::vector<NumberedCase> cases = RegressionCases();
    ASSERT_FALSE(cases.empty()) << EXACT_REGRESSION_FILE;
    int runaways = 0;
    for (const NumberedCase& c : cases) {
        const std::string where = "line " + std::to_string(c.line) + ": " + c.expected.cells;
        PuzzleCells solution{};
        solution.fill(5);
        std::int64_t ticks = 0;
        SolutionCount count = SolutionCount::NONE;
        try {
            count = SolveFirst(PuzzleCellsOf(c.expected.cells), solution, [&ticks] {
                if (++ticks > RUNAWAY_TICKS) throw RunAway{};
            });
        } catch (const RunAway&) {
            ADD_FAILURE() << where << ": no answer after "
                          << RUNAWAY_TICKS * EXACT_SEARCH_TICK_NODES << " steps";
            ASSERT_LT(++runaways, 3)
                << "the search runs away: the boards after these are not tried";
            continue;
        }
        EXPECT_STREQ(CountWord(count), c.expected.count.c_str()) << where;
        const std::string want =
            c.expected.solution == "none" ? std::string(81, '5') : c.expected.solution;
        EXPECT_EQ(DigitsOf(solution), want) << where;
    }
}

}  // namespace
