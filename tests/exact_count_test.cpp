// The exact solver's count of solutions up to a limit (CountSolutions) against the tests' own
// reference counter: boards cut from seeded grids until they have 0, 1, 2, 10, 100 or more than
// 1000 solutions, seeded random boards, the data files' puzzles and the frozen regression boards.
// A board is passed to the reference as its allowed digits and to the solver as its cells, so
// each call below names its counter by what it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/exact/exact_solver.h"
#include "tests/puzzle_texts.h"
#include "tests/reference/reference_counter.h"
#include "tests/reference/regression_lines.h"

namespace {

// Solutions the reference counts a board to when the test needs its exact count: the boards
// cut for more than 1000 solutions have fewer, and a board with more is known only as that many
// or more.
constexpr std::int64_t REFERENCE_CAP = 5000;

// Ticks of a count after which it counts as one that never ends, so that a fault which keeps a
// search going fails its board instead of holding the test up: 1,638,400 steps, four times and
// more the 410,722 of the costliest frozen board's count to two (a sparse board from a climb,
// whose search meets its solutions late).
constexpr std::int64_t RUNAWAY_TICKS = 6400;
struct RunAway {};

std::string TextOf(const PuzzleCells& board) {
    std::string text;
    for (const std::uint8_t digit : board) {
        text += digit == 0 ? '.' : static_cast<char>('0' + digit);
    }
    return text;
}

// The reference's count of `board`'s solutions, up to `limit`.
std::int64_t ReferenceCount(const PuzzleCells& board, std::int64_t limit) {
    return CountSolutions(AllowedOf(board), limit);
}

// The solver's count of `board` up to `limit`; throws RunAway when the count runs away.
SolutionTally CountOrRunAway(const PuzzleCells& board, std::int64_t limit) {
    std::int64_t ticks = 0;
    return CountSolutions(board, limit, [&ticks] {
        if (++ticks > RUNAWAY_TICKS) throw RunAway{};
    });
}

// What is wrong with the solver's count of `board` up to `limit`, given that the board has
// `solutions` solutions, or at least that many when `atLeast`; empty when the count is right.
std::string CountFault(const PuzzleCells& board, std::int64_t limit, std::int64_t solutions,
                       bool atLeast = false) {
    SolutionTally tally;
    try {
        tally = CountOrRunAway(board, limit);
    } catch (const RunAway&) {
        return "no count after " + std::to_string(RUNAWAY_TICKS * EXACT_SEARCH_TICK_NODES) +
               " steps";
    }
    const std::int64_t count = std::min(solutions, limit);
    const bool limited = solutions >= limit;
    if (tally.count == count && tally.limited == limited) return "";
    return "limit " + std::to_string(limit) + ": counted " + std::to_string(tally.count) +
           (tally.limited ? " (limited)" : "") + ", want " + std::to_string(count) +
           (limited ? " (limited)" : "") + " of " + std::to_string(solutions) +
           (atLeast ? " or more" : "") + " solutions";
}

// A board cut from the grid that the seed draws: its cells, in an order the seed draws too, each
// blanked and left blank when the board keeps `most` solutions at most, so that no given left
// can be blanked without giving it more.
PuzzleCells CutBoard(std::uint32_t seed, std::int64_t most) {
    std::mt19937 random(seed);
    PuzzleCells board = RandomGrid(random);
    std::array<std::size_t, 81> cells{};
    std::iota(cells.begin(), cells.end(), std::size_t{0});
    std::shuffle(cells.begin(), cells.end(), random);
    for (const std::size_t cell : cells) {
        const std::uint8_t given = board[cell];
        board[cell] = 0;
        if (ReferenceCount(board, most + 1) > most) board[cell] = given;
    }
    return board;
}

// A board of the seeds tried in turn, with exactly `wanted` solutions; none when no seed gives
// one (a blank more can add many solutions at once).
struct CutCase {
    PuzzleCells board{};
    std::uint32_t seed = 0;
};
std::optional<CutCase> BoardWithSolutions(std::int64_t wanted) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const PuzzleCells board = CutBoard(seed, wanted);
        if (ReferenceCount(board, wanted + 1) == wanted) return CutCase{board, seed};
    }
    return std::nullopt;
}

// A board without a solution whose givens do not clash: a board with one solution with one
// given changed to another digit that no other given of its row, column or box holds.
std::optional<PuzzleCells> BoardWithoutSolution(const PuzzleCells& unique) {
    for (std::size_t cell = 0; cell < 81; ++cell) {
        if (unique[cell] == 0) continue;
        for (std::uint8_t digit = 1; digit <= 9; ++digit) {
            PuzzleCells board = unique;
            board[cell] = digit;
            if (digit == unique[cell] || ReferenceCount(board, 1) != 0) continue;
            bool clashes = false;
            for (std::size_t other = 0; other < 81; ++other) {
                const bool peers = other / 9 == cell / 9 || other % 9 == cell % 9 ||
                                   (other / 27 == cell / 27 && other % 9 / 3 == cell % 9 / 3);
                clashes = clashes || (other != cell && peers && board[other] == digit);
            }
            if (!clashes) return board;
        }
    }
    return std::nullopt;
}

// A board, how it was made, and its solutions as the reference counts them to REFERENCE_CAP.
struct CountCase {
    std::string name;
    PuzzleCells board{};
    std::int64_t solutions = 0;
    bool atLeast = false;  // the reference stopped at REFERENCE_CAP
};

CountCase CaseOf(std::string name, const PuzzleCells& board) {
    const std::int64_t solutions = ReferenceCount(board, REFERENCE_CAP);
    return {std::move(name) + " " + TextOf(board), board, solutions, solutions >= REFERENCE_CAP};
}

// The boards of the table: cut for 1, 2, 10, 100 and more than 1000 solutions, one without, a
// solved grid and the empty board.
const std::vector<CountCase>& TableCases() {
    static const std::vector<CountCase> cases = [] {
        std::vector<CountCase> made;
        for (const std::int64_t wanted : {1, 2, 10, 100}) {
            const std::optional<CutCase> cut = BoardWithSolutions(wanted);
            EXPECT_TRUE(cut.has_value()) << "no seed cuts a board of " << wanted << " solutions";
            if (!cut) continue;
            made.push_back(CaseOf("seed " + std::to_string(cut->seed) + ", cut for " +
                                      std::to_string(wanted) +
                                      (wanted == 1 ? " solution:" : " solutions:"),
                                  cut->board));
            if (wanted == 1) {
                const std::optional<PuzzleCells> none = BoardWithoutSolution(cut->board);
                EXPECT_TRUE(none.has_value()) << "no given change leaves no solution";
                if (none) made.push_back(CaseOf("a given of it changed:", *none));
            }
        }
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            const PuzzleCells board = CutBoard(seed, REFERENCE_CAP - 1);
            if (ReferenceCount(board, REFERENCE_CAP) > 1000) {
                made.push_back(CaseOf(
                    "seed " + std::to_string(seed) + ", cut for more than 1000 solutions:", board));
                break;
            }
        }
        std::mt19937 random(1);
        made.push_back(CaseOf("a solved grid:", RandomGrid(random)));
        made.push_back(CaseOf("the empty board:", PuzzleCells{}));
        return made;
    }();
    return cases;
}

TEST(CountSolutionsTest, TheTablesBoardsHaveTheSolutionsTheyWereCutFor) {
    // Not a count of tests: a guard that the cutting still finds each kind of board.
    std::vector<std::int64_t> counts;
    for (const CountCase& c : TableCases()) counts.push_back(c.atLeast ? -1 : c.solutions);
    const std::vector<std::int64_t> kinds = {1, 0, 2, 10, 100};
    ASSERT_GE(counts.size(), kinds.size() + 3);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        EXPECT_EQ(counts[k], kinds[k]) << TableCases()[k].name;
    }
    EXPECT_GT(counts[kinds.size()], 1000) << TableCases()[kinds.size()].name;
    EXPECT_EQ(counts[kinds.size() + 1], 1) << TableCases()[kinds.size() + 1].name;
    EXPECT_EQ(counts[kinds.size() + 2], -1) << TableCases()[kinds.size() + 2].name;
}

TEST(CountSolutionsTest, CountsEachTableBoardUpToEachLimit) {
    for (const CountCase& c : TableCases()) {
        std::vector<std::int64_t> limits = {1, 2, 10, 1000};
        if (!c.atLeast && c.solutions > 0) {
            // Either side of the count, where `limited` turns.
            limits.insert(limits.end(), {c.solutions - 1, c.solutions, c.solutions + 1});
        }
        for (const std::int64_t limit : limits) {
            if (limit < 1 || (c.atLeast && limit > c.solutions)) continue;
            EXPECT_EQ(CountFault(c.board, limit, c.solutions, c.atLeast), "") << c.name;
        }
    }
}

TEST(CountSolutionsTest, CountsSeededRandomBoardsAsTheReferenceDoes) {
    // A complete grid with all but 20 to 45 cells blanked, and now and then one given changed,
    // so that the boards have none, one, a few or very many solutions.
    constexpr std::int64_t LIMIT = 40;
    std::int64_t none = 0;
    std::int64_t some = 0;
    std::int64_t many = 0;
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        std::mt19937 random(seed);
        const PuzzleCells grid = RandomGrid(random);
        std::array<std::size_t, 81> cells{};
        std::iota(cells.begin(), cells.end(), std::size_t{0});
        std::shuffle(cells.begin(), cells.end(), random);
        PuzzleCells board{};
        const auto givens = std::uniform_int_distribution<std::size_t>(20, 45)(random);
        for (std::size_t k = 0; k < givens; ++k) board[cells[k]] = grid[cells[k]];
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0) {
            const std::size_t changed = cells[0];
            const auto shift = std::uniform_int_distribution<int>(1, 8)(random);
            board[changed] = static_cast<std::uint8_t>((board[changed] - 1 + shift) % 9 + 1);
        }
        const std::int64_t solutions = ReferenceCount(board, LIMIT);
        none += solutions == 0 ? 1 : 0;
        some += solutions > 0 && solutions < LIMIT ? 1 : 0;
        many += solutions >= LIMIT ? 1 : 0;
        EXPECT_EQ(CountFault(board, LIMIT, solutions, solutions >= LIMIT), "")
            << "seed " << seed << ": " << TextOf(board);
    }
    // Not a count of tests: a guard that the seeds still draw every kind of board.
    EXPECT_GT(none, 0);
    EXPECT_GT(some, 0);
    EXPECT_GT(many, 0);
}

// Digits that no given holds can trade places in every solution, and a search that has met no
// solution yet leaves a refuted choice for all of them at once. A whole grid without two, three
// or four of its digits has a solution for each order of them at least, and every one is met,
// however the search ended before it: as many as the reference counts, and so with more givens
// taken away.
TEST(CountSolutionsTest, BoardsLeavingOutDigitsCountEveryRenamingOfTheirSolutions) {
    for (int leftOut = 2; leftOut <= 4; ++leftOut) {
        PuzzleCells board = PuzzleCellsOf(EASY_SOLUTION);
        for (std::uint8_t& cell : board) {
            if (cell > 9 - leftOut) cell = 0;
        }
        const std::int64_t solutions = ReferenceCount(board, REFERENCE_CAP);
        for (const std::int64_t limit :
             {std::int64_t{1}, solutions - 1, solutions, solutions + 1}) {
            EXPECT_EQ(CountFault(board, limit, solutions), "")
                << "Easy's solution without its " << leftOut << " largest digits";
        }
    }
    constexpr std::int64_t LIMIT = 200;
    std::int64_t few = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        PuzzleCells board = RandomGrid(random);
        const auto leftOut = std::uniform_int_distribution<std::uint8_t>(2, 3)(random);
        std::uniform_int_distribution<std::size_t> cell(0, 80);
        for (std::uint8_t& given : board) {
            if (given <= leftOut) given = 0;
        }
        for (int taken = 0; taken < 6; ++taken) board[cell(random)] = 0;
        const std::int64_t solutions = ReferenceCount(board, LIMIT);
        few += solutions < LIMIT ? 1 : 0;
        EXPECT_EQ(CountFault(board, LIMIT, solutions, solutions >= LIMIT), "")
            << "seed " << seed << ": " << TextOf(board);
    }
    // A guard that the seeds still draw boards counted to their end.
    EXPECT_GT(few, 20);
}

TEST(CountSolutionsTest, ClashingGivensHaveNone) {
    const struct {
        const char* name;
        std::string board;
    } cases[] = {
        {"two 5s in row 1", "5000000050" + std::string(71, '0')},
        {"two 5s in column 1", "5" + std::string(26, '0') + "5" + std::string(53, '0')},
        {"two 5s in box 1", "5" + std::string(9, '0') + "5" + std::string(70, '0')},
        {"a solved grid with two cells of row 1 the same", "664138257" + EASY_SOLUTION.substr(9)},
    };
    for (const auto& c : cases) {
        for (const std::int64_t limit : {1, 1000}) {
            const SolutionTally tally = CountSolutions(PuzzleCellsOf(c.board), limit);
            EXPECT_EQ(tally.count, 0) << c.name << ", limit " << limit << ": " << c.board;
            EXPECT_FALSE(tally.limited) << c.name << ", limit " << limit << ": " << c.board;
        }
    }
}

TEST(CountSolutionsTest, ALimitBelowOneIsReachedAtOnce) {
    for (const std::int64_t limit : {0, -1, -1000}) {
        for (const std::string& board : {std::string(81, '0'), EASY_SOLUTION}) {
            const SolutionTally tally = CountSolutions(PuzzleCellsOf(board), limit);
            EXPECT_EQ(tally.count, 0) << "limit " << limit << ": " << board;
            EXPECT_TRUE(tally.limited) << "limit " << limit << ": " << board;
        }
    }
}

// The puzzles of a data file, '0' a blank: every `step`-th line's first 81 characters.
std::vector<std::string> DataPuzzles(const char* name, std::size_t step) {
    std::vector<std::string> puzzles;
    std::ifstream data(std::string(TEST_DATA_DIR) + "/" + name);
    EXPECT_TRUE(data.is_open()) << TEST_DATA_DIR << "/" << name;
    std::string line;
    for (std::size_t number = 0; std::getline(data, line);) {
        if (line.size() < 81 || line.front() == '#') continue;
        if (number++ % step == 0) puzzles.push_back(line.substr(0, 81));
    }
    return puzzles;
}

TEST(CountSolutionsTest, EveryGeneratedPuzzleAndEvery50thSeventeenCluePuzzleHasOne) {
    struct File {
        const char* name;
        std::size_t step;
        std::size_t lines;  // puzzles the file holds, of which every step-th is counted
    };
    for (const File file : {File{"generated.txt", 1, 197}, File{"puzzles17.txt", 50, 49158}}) {
        const std::vector<std::string> puzzles = DataPuzzles(file.name, file.step);
        EXPECT_EQ(puzzles.size(), (file.lines + file.step - 1) / file.step) << file.name;
        for (const std::string& puzzle : puzzles) {
            const PuzzleCells board = PuzzleCellsOf(puzzle);
            EXPECT_EQ(CountFault(board, 1000, 1), "") << file.name << ": " << puzzle;
            EXPECT_EQ(CountFault(board, 1, 1), "") << file.name << ": " << puzzle;
        }
    }
}

TEST(CountSolutionsTest, TheFrozenBoardsHaveTheCountTheFileRecords) {
    std::ifstream file(EXACT_REGRESSION_FILE);
    ASSERT_TRUE(file.is_open()) << EXACT_REGRESSION_FILE;
    std::string line;
    std::int64_t boards = 0;
    for (int number = 1; std::getline(file, line); ++number) {
        if (IsRegressionComment(line)) continue;
        const std::optional<RegressionCase> frozen = ParseRegressionLine(line);
        ASSERT_TRUE(frozen.has_value()) << EXACT_REGRESSION_FILE ":" << number;
        const std::string where = "line " + std::to_string(number) + ": " + frozen->cells;
        const PuzzleCells board = PuzzleCellsOf(frozen->cells);
        // Counted to two, "several" is two or more and the count stops there.
        if (frozen->count == "several") {
            EXPECT_EQ(CountFault(board, 2, 2, true), "") << where;
        } else {
            EXPECT_EQ(CountFault(board, 2, frozen->count == "one" ? 1 : 0), "") << where;
        }
        ++boards;
    }
    EXPECT_GE(boards, 869) << "lines were taken from " EXACT_REGRESSION_FILE;
}

TEST(CountSolutionsTest, EveryEighthFrozenBoardCountsTo1000AsTheReferenceDoes) {
    // The boards that climbs found costliest for the solver's searches, counted far enough to
    // take the count past its plain start and onto the position settled harder; a board whose
    // proof takes the reference more than REFERENCE_NODES positions is passed over.
    constexpr std::size_t LIMIT = 1000;
    constexpr std::int64_t REFERENCE_NODES = 100000;
    std::ifstream file(EXACT_REGRESSION_FILE);
    ASSERT_TRUE(file.is_open()) << EXACT_REGRESSION_FILE;
    std::string line;
    std::int64_t compared = 0;
    for (int number = 1, boards = 0; std::getline(file, line); ++number) {
        if (IsRegressionComment(line) || boards++ % 8 != 0) continue;
        const std::optional<RegressionCase> frozen = ParseRegressionLine(line);
        ASSERT_TRUE(frozen.has_value()) << EXACT_REGRESSION_FILE ":" << number;
        const PuzzleCells board = PuzzleCellsOf(frozen->cells);
        const ReferenceSolutions found =
            EnumerateSolutions(AllowedOf(board), LIMIT, REFERENCE_NODES);
        const bool reachesLimit = found.grids.size() == LIMIT;
        if (!reachesLimit && !found.complete) continue;
        const auto solutions = static_cast<std::int64_t>(found.grids.size());
        EXPECT_EQ(CountFault(board, LIMIT, solutions, reachesLimit), "")
            << "line " << number << ": " << frozen->cells;
        ++compared;
    }
    // Not a count of tests: a guard that the reference still answers most of the boards.
    EXPECT_GE(compared, 95) << "boards compared";
}

TEST(CountSolutionsTest, TicksDuringALongCountAndStopsWhenATickEndsIt) {
    // Each solution is a step of its own, so a count of 5000 takes that many steps at least.
    constexpr std::int64_t LIMIT = 5000;
    std::int64_t ticks = 0;
    ExactSolveCost cost;
    const SolutionTally tally = CountSolutions(
        PuzzleCells{}, LIMIT, [&ticks] { ++ticks; }, &cost);
    EXPECT_EQ(tally.count, LIMIT);
    EXPECT_TRUE(tally.limited);
    EXPECT_GE(cost.steps, LIMIT);
    EXPECT_EQ(ticks, cost.steps / EXACT_SEARCH_TICK_NODES);

    struct Stop {};
    std::int64_t ticksBeforeStop = 0;
    EXPECT_THROW(CountSolutions(PuzzleCells{}, LIMIT,
                                [&ticksBeforeStop] {
                                    ++ticksBeforeStop;
                                    throw Stop{};
                                }),
                 Stop);
    EXPECT_EQ(ticksBeforeStop, 1);
}

}  // namespace
