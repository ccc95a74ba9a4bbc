// The grader: its names, its rungs, the ladder's run, a table of whole puzzles that each need
// one rung, and its soundness against the exact solver's solutions on many boards.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/exact/exact_solver.h"
#include "core/grade/grader.h"
#include "core/grade/ladder.h"
#include "test_support.h"
#include "tests/grade_states.h"
#include "tests/puzzle_texts.h"

namespace {

// In rising order, guess last. The name test matches this list to its names by position, and the
// counting arrays below are indexed by a grade's own number, so those numbers must run from 0 to
// 4.
constexpr std::array<Grade, 5> GRADES = {Grade::EASY, Grade::MEDIUM, Grade::HARD, Grade::EXPERT,
                                         Grade::GUESS};

// Treats a technique's number as its place on the ladder, counted from 0.
// EachTechniqueBelongsToItsRung checks that the numbers follow that order.
Technique TechniqueAt(std::size_t index) { return static_cast<Technique>(index); }

// The rung below `grade`; `grade` is above easy.
Grade RungBelow(Grade grade) { return static_cast<Grade>(static_cast<int>(grade) - 1); }

TEST(GradeNameTest, EachGradeHasItsNameAndIsReadBackFromIt) {
    const std::vector<std::string> names = {"easy", "medium", "hard", "expert", "guess"};
    for (std::size_t i = 0; i < GRADES.size(); ++i) {
        // Both directions are checked against a written list, since a round trip alone would also
        // pass with two names swapped.
        EXPECT_EQ(GradeName(GRADES[i]), names[i]);
        EXPECT_EQ(ReadGradeName(names[i]), GRADES[i]) << names[i];
    }
}

TEST(GradeNameTest, AnyOtherTextIsNoGrade) {
    // Near misses in case, surrounding space, length and a trailing line break: a name counts only
    // when the whole text matches exactly.
    for (const char* text : {"", "Easy", "EASY", " easy", "easy ", "eas", "easier", "multiple",
                             "none", "guesses", "expert\n"}) {
        EXPECT_EQ(ReadGradeName(text), std::nullopt) << "'" << text << "'";
    }
}

TEST(GradeRungsTest, EachTechniqueBelongsToItsRung) {
    // Listed in the ladder's order, which the loop below compares with the techniques' own
    // numbers. Moving a technique means changing this list too.
    const std::vector<std::pair<Technique, Grade>> rungs = {
        {Technique::NAKED_SINGLE, Grade::EASY}, {Technique::HIDDEN_SINGLE, Grade::EASY},
        {Technique::POINTING, Grade::MEDIUM},   {Technique::CLAIMING, Grade::MEDIUM},
        {Technique::NAKED_PAIR, Grade::HARD},   {Technique::HIDDEN_PAIR, Grade::HARD},
        {Technique::NAKED_TRIPLE, Grade::HARD}, {Technique::HIDDEN_TRIPLE, Grade::HARD},
        {Technique::NAKED_QUAD, Grade::HARD},   {Technique::HIDDEN_QUAD, Grade::HARD},
        {Technique::X_WING, Grade::EXPERT},     {Technique::SWORDFISH, Grade::EXPERT},
        {Technique::JELLYFISH, Grade::EXPERT},
    };
    // A technique added without a line in the table fails here, and the test stops before it
    // compares anything.
    ASSERT_EQ(rungs.size(), TECHNIQUES);
    for (std::size_t i = 0; i < rungs.size(); ++i) {
        EXPECT_EQ(rungs[i].first, TechniqueAt(i)) << "the ladder's order, at " << i;
        EXPECT_EQ(GradeOf(rungs[i].first), rungs[i].second) << TechniqueName(rungs[i].first);
    }
    // Each rung's hardest technique is the last of it: the next one belongs to the rung above.
    for (const Grade grade : {Grade::EASY, Grade::MEDIUM, Grade::HARD}) {
        // For easy this has to be HIDDEN_SINGLE, number 1, since number 2 is POINTING and already
        // medium. Expert is left out of the loop because no technique comes after its last one.
        const Technique top = HighestTechnique(grade);
        EXPECT_EQ(GradeOf(top), grade) << GradeName(grade);
        EXPECT_EQ(GradeOf(TechniqueAt(static_cast<std::size_t>(top) + 1)),
                  static_cast<Grade>(static_cast<int>(grade) + 1))
            << GradeName(grade);
    }
    // Expert and guess share the top of the ladder: what separates them is whether the full ladder
    // finishes the puzzle.
    EXPECT_EQ(HighestTechnique(Grade::EXPERT), Technique::JELLYFISH);
    EXPECT_EQ(HighestTechnique(Grade::GUESS), Technique::JELLYFISH);
}

TEST(GradeRungsTest, EveryTechniqueHasADistinctName) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < TECHNIQUES; ++i) {
        const std::string name(TechniqueName(TechniqueAt(i)));
        EXPECT_FALSE(name.empty()) << i;
        // Each name is looked up among those before it, so every pair of names is compared once.
        EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;
        names.push_back(name);
    }
}

TEST(GradeLadderTest, BoardsWithoutOneSolutionAreGuess) {
    struct Case {
        const char* name;
        std::string board;
        // Whether the run must end in a contradiction. An unfilled board does not imply one: with
        // several solutions the ladder just runs out of steps.
        bool contradiction;
    };
    // The two causes of a guess grade: boards with no solution, where the run must notice a
    // contradiction, and boards with more than one, where it must stop without one. The first
    // board is two 5s and 79 blanks, 81 cells in all.
    const std::vector<Case> cases = {
        {"two 5s in row 1", "55" + std::string(79, '0'), true},
        {"a cell left no digit (no solution)", QUICK_DEAD_END, true},
        {"the empty board (every solution)", std::string(81, '0'), false},
        {"two solutions", TWO_WAYS, false},
    };
    for (const Case& entry : cases) {
        const PuzzleCells puzzle = PuzzleCellsOf(entry.board);
        // The cut is at the last technique, so a board left unfilled was beyond the whole ladder
        // and not just stopped early.
        const LadderRun run = SolveWithLadder(puzzle, Technique::JELLYFISH);
        EXPECT_FALSE(run.filled) << entry.name << "\n" << StateText(run.state);
        EXPECT_EQ(run.contradiction, entry.contradiction) << entry.name << "\n"
                                                          << StateText(run.state);
        EXPECT_EQ(GradePuzzle(puzzle), Grade::GUESS) << entry.name;
    }
}

TEST(GradeLadderTest, AFullBoardNeedsNothingAndIsEasy) {
    const PuzzleCells solved = PuzzleCellsOf(EASY_SOLUTION);
    // Even the shortest ladder reports a full board as filled. No technique made a step, so
    // `hardest` stays empty, and GradePuzzle has to turn that into easy.
    const LadderRun run = SolveWithLadder(solved, Technique::NAKED_SINGLE);
    EXPECT_TRUE(run.filled);
    EXPECT_FALSE(run.contradiction);
    EXPECT_EQ(run.hardest, std::nullopt);
    EXPECT_EQ(run.state.cells, solved);
    EXPECT_EQ(GradePuzzle(solved), Grade::EASY);
}

TEST(GradeLadderTest, OneBlankCellIsANakedSingle) {
    PuzzleCells puzzle = PuzzleCellsOf(EASY_SOLUTION);
    // Index 40 is r5c5, the centre. The other eight cells of its row hold eight different digits,
    // so just one candidate is left.
    puzzle[40] = 0;
    const LadderRun run = SolveWithLadder(puzzle, Technique::NAKED_SINGLE);
    EXPECT_TRUE(run.filled) << BoardText(puzzle);
    EXPECT_EQ(run.hardest, Technique::NAKED_SINGLE);
    // `progress` is indexed by technique number, and NAKED_SINGLE is number 0.
    EXPECT_EQ(run.progress[0], 1);
    EXPECT_EQ(run.state.cells, PuzzleCellsOf(EASY_SOLUTION));
}

// A whole puzzle that needs one rung of the ladder, and the technique of it that it needs:
// the ladder up to that technique finishes it, the ladder up to the one before does not.
struct GradeFixture {
    // The 81 cells in reading order; a blank is written as '0' or '.', depending on the file the
    // puzzle came from.
    const char* board;
    Grade grade;
    std::optional<Technique> needs;  // none for guess
    // Where the puzzle was found, shown when a check on it fails.
    const char* found;
};

// Found by grading every puzzle of data/generated.txt and data/puzzles17.txt with the ladder
// cut after each technique in turn (a throwaway program, not kept): each fixture is a puzzle
// whose first cut that finishes it is after the technique it needs, or that no cut finishes.
// Puzzles are counted from 1 in each file, comments left out.
const std::vector<GradeFixture> FIXTURES = {
    {"020000800800942000000500700000700030000060000200000000007004020603800005040603009",
     Grade::EASY, Technique::NAKED_SINGLE, "generated.txt puzzle 1, rated simple"},
    {".................1.....2.3......3.2...4....5...6.1.....3......6.7..8...952.7.....",
     Grade::EASY, Technique::HIDDEN_SINGLE, "puzzles17.txt puzzle 2"},
    {"000008010000100600000063040000009003702000000100700900430006200020804060060000008",
     Grade::MEDIUM, Technique::POINTING, "generated.txt puzzle 101, rated intermediate"},
    {".................1.....2.3...2...4....3.5......41....6.5.6......7.....2..8.91....",
     Grade::MEDIUM, Technique::POINTING, "puzzles17.txt puzzle 12"},
    {".................1....23.4.........5..2..6.3...71.........37.6..5...8...91.......",
     Grade::MEDIUM, Technique::CLAIMING, "puzzles17.txt puzzle 45"},
    {"000003094500000000000408300020000070000000413000009820800001000090800035000024700",
     Grade::MEDIUM, Technique::CLAIMING, "generated.txt puzzle 109, rated intermediate"},
    {"308000000000000007470000500915007020000900004000002000030150200500043090004080100",
     Grade::HARD, Technique::NAKED_PAIR, "generated.txt puzzle 100, rated intermediate"},
    {".................1....23.4......2.3...1.45.....6...7.....71.....4.......23.....8.",
     Grade::HARD, Technique::HIDDEN_PAIR, "puzzles17.txt puzzle 54"},
    {"000034020000060800000507040050000000740902000980003000800040097020000064070006005",
     Grade::HARD, Technique::NAKED_TRIPLE, "generated.txt puzzle 183, rated expert"},
    {"................12..3.45..............1...4.5.6..7.3.......1......2...7.7.4...8..",
     Grade::HARD, Technique::HIDDEN_TRIPLE, "puzzles17.txt puzzle 9069"},
    {"........1.......23..4..5........6.......4.5...21.........3....26.5...7..8...1....",
     Grade::HARD, Technique::NAKED_QUAD, "puzzles17.txt puzzle 41034"},
    {"................12....345........3....6.......71..8......2.6..834.......5..7.....",
     Grade::EXPERT, Technique::X_WING, "puzzles17.txt puzzle 2978"},
    {"..............1..2..3....4......2.....5....3..6..7...8....3.......5.7..64.....1.9",
     Grade::EXPERT, Technique::X_WING, "puzzles17.txt puzzle 19109"},
    {"810502090070003000200810000000700039902034018040000052005000000000090080090007040",
     Grade::EXPERT, Technique::SWORDFISH, "generated.txt puzzle 161, rated expert"},
    {"..............1..2.34....5..............5.34.1....67.....4..1.....83....2.......6",
     Grade::EXPERT, Technique::SWORDFISH, "puzzles17.txt puzzle 24736"},
    {"380600179021000000005070030030100060560009000010030002000390500000062003000007000",
     Grade::GUESS, std::nullopt, "generated.txt puzzle 150, rated expert"},
    {".................1.....2.34.....56....7....8..8..1.7.....8.....3..6.....9.5.....3",
     Grade::GUESS, std::nullopt, "puzzles17.txt puzzle 22"},
};

TEST(GradeFixtureTest, EachPuzzleNeedsItsRungAndTheTechniqueOfIt) {
    for (const GradeFixture& fixture : FIXTURES) {
        const PuzzleCells puzzle = PuzzleCellsOf(fixture.board);
        const std::string name = std::string(fixture.found) + "\n" + BoardText(puzzle);
        PuzzleCells solution{};
        // One solution is what makes the remaining checks meaningful, and `solution` is compared
        // with the ladder's result further down. A failure here ends the whole test, not just this
        // fixture.
        ASSERT_EQ(SolveFirst(puzzle, solution), SolutionCount::ONE) << name;

        EXPECT_EQ(GradePuzzle(puzzle), fixture.grade)
            << name << "graded " << GradeName(GradePuzzle(puzzle)) << ", not "
            << GradeName(fixture.grade);
        // Easy is the lowest rung, so RungBelow has no grade to return for it.
        if (fixture.grade != Grade::EASY) {
            // For a medium puzzle this cuts the ladder after HIDDEN_SINGLE. If that were enough,
            // the puzzle would not need its rung.
            const LadderRun lower =
                SolveWithLadder(puzzle, HighestTechnique(RungBelow(fixture.grade)));
            EXPECT_FALSE(lower.filled) << name << "the rung below, "
                                       << GradeName(RungBelow(fixture.grade)) << ", finishes it";
        }
        // A guess puzzle names no technique. The full ladder must leave cells open without a
        // contradiction, which shows that it ran out of steps and did not remove a digit the
        // solution needs.
        if (!fixture.needs) {
            const LadderRun whole = SolveWithLadder(puzzle, Technique::JELLYFISH);
            EXPECT_FALSE(whole.filled) << name;
            EXPECT_FALSE(whole.contradiction) << name << StateText(whole.state);
            continue;
        }
        const Technique needs = *fixture.needs;
        // Guards the table itself: a technique from another rung would make the checks below test
        // something else.
        EXPECT_EQ(GradeOf(needs), fixture.grade) << name;
        const LadderRun upTo = SolveWithLadder(puzzle, needs);
        EXPECT_TRUE(upTo.filled) << name << "the ladder up to " << TechniqueName(needs)
                                 << " stops at\n"
                                 << StateText(upTo.state);
        EXPECT_EQ(upTo.state.cells, solution) << name;
        // Finishing is not enough: the last technique allowed must also have been used, and
        // `hardest` and its progress count both have to say so.
        EXPECT_EQ(upTo.hardest, needs) << name;
        EXPECT_GT(upTo.progress[static_cast<std::size_t>(needs)], 0) << name;
        // NAKED_SINGLE is number 0, and subtracting 1 from an unsigned 0 would wrap round to a
        // huge index.
        if (needs != Technique::NAKED_SINGLE) {
            // A finer cut than the rung below: NAKED_TRIPLE is number 6, so this stops after
            // HIDDEN_PAIR, number 5, which is of the same grade. Together with the run that does
            // finish, it pins the need to one technique.
            const Technique before = TechniqueAt(static_cast<std::size_t>(needs) - 1);
            EXPECT_FALSE(SolveWithLadder(puzzle, before).filled)
                << name << "the ladder up to " << TechniqueName(before) << " finishes it";
        }
        // The whole ladder takes the same steps, never reaching past what the puzzle needs.
        EXPECT_EQ(SolveWithLadder(puzzle, Technique::JELLYFISH).hardest, needs) << name;
    }
}

// Keeps the table from losing coverage when fixtures are replaced. Two per grade is the minimum; a
// grade may have more.
TEST(GradeFixtureTest, TheTableHoldsEveryGradeTwiceAndEveryKindOfSubsetAndFish) {
    std::array<int, 5> perGrade{};
    std::vector<Technique> needed;
    for (const GradeFixture& fixture : FIXTURES) {
        ++perGrade[static_cast<std::size_t>(fixture.grade)];
        // Guess fixtures count towards their grade but have no technique to add.
        if (fixture.needs) needed.push_back(*fixture.needs);
    }
    for (const Grade grade : GRADES) {
        EXPECT_GE(perGrade[static_cast<std::size_t>(grade)], 2) << GradeName(grade);
    }
    auto has = [&needed](Technique technique) {
        return std::find(needed.begin(), needed.end(), technique) != needed.end();
    };
    EXPECT_TRUE(has(Technique::NAKED_PAIR) || has(Technique::HIDDEN_PAIR));
    EXPECT_TRUE(has(Technique::NAKED_TRIPLE) || has(Technique::HIDDEN_TRIPLE) ||
                has(Technique::NAKED_QUAD) || has(Technique::HIDDEN_QUAD));
    EXPECT_TRUE(has(Technique::X_WING));
    EXPECT_TRUE(has(Technique::SWORDFISH) || has(Technique::JELLYFISH));
}

// A board to check the grader against, by where it came from.
struct SampleBoard {
    std::string name;
    PuzzleCells puzzle{};
};

// Every puzzle of data/generated.txt and every 25th of data/puzzles17.txt.
std::vector<SampleBoard> SampleBoards() {
    std::vector<SampleBoard> boards;
    const std::vector<GeneratedPuzzle> generated = ReadGeneratedPuzzles();
    for (std::size_t i = 0; i < generated.size(); ++i) {
        boards.push_back(
            {"generated.txt puzzle " + std::to_string(i + 1), PuzzleCellsOf(generated[i].puzzle)});
    }
    // A file that does not open gives no lines and no error here. The size check in the first
    // soundness test is what notices it.
    std::ifstream data(TEST_DATA_DIR "/puzzles17.txt");
    std::string line;
    // The loop header does not advance `number`, so comments and blank lines are passed over
    // uncounted and the numbers agree with those in the fixture table.
    for (std::size_t number = 1; std::getline(data, line);) {
        if (line.empty() || line.front() == '#') continue;
        // Takes puzzles 1, 26, 51 and so on: with number 26, (26 - 1) % 25 is 0.
        if ((number - 1) % 25 == 0) {
            // Only the first 81 characters are the board, and whatever follows them on the line is
            // dropped.
            boards.push_back({"puzzles17.txt puzzle " + std::to_string(number),
                              PuzzleCellsOf(line.substr(0, 81))});
        }
        ++number;
    }
    return boards;
}

// What in `run` disagrees with `solution`: a digit placed that is not the solution's, or an
// open cell that lost the solution's digit; empty when nothing does.
std::string Unsound(const LadderRun& run, const PuzzleCells& solution) {
    // Returns at the first disagreement in reading order, so a single mistake that spread over the
    // board is reported once.
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const std::string cell = "r" + std::to_string(i / 9 + 1) + "c" + std::to_string(i % 9 + 1);
        if (run.state.cells[i] != 0 && run.state.cells[i] != solution[i]) {
            return cell + " holds " + std::to_string(run.state.cells[i]) + ", the solution " +
                   std::to_string(solution[i]);
        }
        // Only open cells are asked for the solution's candidate, because a filled cell has none
        // left. If the solution has 7 here and the bit for 7 is off, some technique removed a
        // digit it had to keep.
        if (run.state.cells[i] == 0 && (run.state.candidates[i] & DigitBit(solution[i])) == 0) {
            return cell + " lost the solution's " + std::to_string(solution[i]);
        }
    }
    return "";
}

TEST(GradeSoundnessTest, TheLadderPlacesOnlyTheSolutionsDigitsAndKeepsItsCandidates) {
    const std::vector<SampleBoard> boards = SampleBoards();
    // Without this, missing data would leave few or no boards and the loop would pass having
    // checked little.
    ASSERT_GT(boards.size(), 2000U) << "the data files were not read in full";
    std::array<int, 5> graded{};
    for (const SampleBoard& board : boards) {
        PuzzleCells solution{};
        ASSERT_EQ(SolveFirst(board.puzzle, solution), SolutionCount::ONE) << board.name;
        // Digits, once placed, stay, and candidates only go: the state where a ladder stops
        // holds every mistake made on the way.
        for (const Grade rung : {Grade::EASY, Grade::MEDIUM, Grade::HARD, Grade::EXPERT}) {
            // Each board is run with four cuts. The lowest rung that reports a fault narrows down
            // which techniques can have caused it.
            const LadderRun run = SolveWithLadder(board.puzzle, HighestTechnique(rung));
            const std::string fault = Unsound(run, solution);
            EXPECT_EQ(fault, "") << board.name << ", up to " << GradeName(rung) << "\n"
                                 << BoardText(board.puzzle) << "stopped at\n"
                                 << StateText(run.state);
            // A board with one solution can reach a contradiction only through a wrong step, so
            // this must hold at every cut, also where the ladder stops unfinished.
            EXPECT_FALSE(run.contradiction) << board.name << ", up to " << GradeName(rung);
        }
        ++graded[static_cast<std::size_t>(GradePuzzle(board.puzzle))];
    }
    // The sample is not all of one grade, so that the runs above did work.
    for (const Grade grade : {Grade::EASY, Grade::MEDIUM, Grade::HARD, Grade::GUESS}) {
        // Expert is not demanded of the sample; the fixture table supplies puzzles of that grade.
        EXPECT_GT(graded[static_cast<std::size_t>(grade)], 0) << GradeName(grade);
    }
}

// Checks a grade from both sides: the ladder up to its rung finishes the puzzle, and the ladder up
// to the rung below does not. Together they make it the lowest rung that works.
TEST(GradeSoundnessTest, EachGradeIsTheLowestRungWhoseLadderFinishesThePuzzle) {
    for (const SampleBoard& board : SampleBoards()) {
        const Grade grade = GradePuzzle(board.puzzle);
        const std::string name = board.name + ", graded " + std::string(GradeName(grade)) + "\n" +
                                 BoardText(board.puzzle);
        // HighestTechnique gives JELLYFISH for guess as well, so the same cut is used in both
        // branches at the top. Guess needs its own branch because there the run must fail.
        if (grade != Grade::GUESS) {
            EXPECT_TRUE(SolveWithLadder(board.puzzle, HighestTechnique(grade)).filled) << name;
        } else {
            EXPECT_FALSE(SolveWithLadder(board.puzzle, Technique::JELLYFISH).filled) << name;
        }
        // For guess the rung below is expert, which ends at JELLYFISH too, so this repeats the
        // check above. For the other grades it is a shorter ladder: a hard puzzle is tried up to
        // CLAIMING.
        if (grade != Grade::EASY) {
            EXPECT_FALSE(SolveWithLadder(board.puzzle, HighestTechnique(RungBelow(grade))).filled)
                << name;
        }
    }
}

// Holds in one direction only: a puzzle rated simple must be graded easy, while puzzles with other
// ratings are skipped and may get any grade.
TEST(GradeGeneratorRatingTest, PuzzlesRatedSimpleAreEasy) {
    int simple = 0;
    for (const GeneratedPuzzle& entry : ReadGeneratedPuzzles()) {
        if (entry.rating != "simple") continue;
        ++simple;
        const PuzzleCells puzzle = PuzzleCellsOf(entry.puzzle);
        EXPECT_EQ(GradePuzzle(puzzle), Grade::EASY)
            << "graded " << GradeName(GradePuzzle(puzzle)) << "\n"
            << BoardText(puzzle);
    }
    // The file's own count of puzzles its generator rated simple.
    EXPECT_EQ(simple, 49);
}

}  // namespace
