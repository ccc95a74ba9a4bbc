// The exact solver's own count of its work, its steps (ExactSolveCost: the positions its searches
// enter), on fixed sets of boards, against the figures recorded when the solver last changed on
// purpose. A change that makes the solver do over half as much work again fails here, on any
// machine and in any build, where a time would only show in `make bench`; so does one that makes
// it do over a third less, so that the figure stays close enough to catch the next slip.
//
// The steps depend only on the solver and the boards, never on the build or the machine (the
// scalar propagation takes the same). After a change to the solver that is meant to alter its
// work, run
//   build/test/tests/unit_tests --gtest_filter='ExactStepsTest.*'
// which prints each set's steps, write them into the set's row below, and say in the commit
// why the work changed. Rewriting data/slowest17.txt changes its set: record that one again.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/exact/exact_solver.h"
#include "tests/puzzle_texts.h"
#include "tests/reference/regression_lines.h"

namespace {

// How far a set's steps may stray from its figure: a third fewer or half as many again.
constexpr double MARGIN = 1.5;

// The boards of the 17-clue collection as it was when its figure was recorded, so that puzzles
// added to the file later leave the set as it is.
constexpr std::size_t SEVENTEEN_CLUE_BOARDS = 49158;

// Of the frozen regression file, the boards it held when it was made: the file only grows.
constexpr std::size_t FIRST_FROZEN_BOARDS = 869;

// The boards of `path`, each a line's first 81 characters ('.' or '0' a blank; '#' lines
// passed over): of the first `count`, every `stride`-th.
std::vector<std::string> BoardsOf(const std::string& path, std::size_t stride, std::size_t count) {
    std::vector<std::string> boards;
    std::ifstream data(path);
    EXPECT_TRUE(data.is_open()) << path;
    std::string line;
    for (std::size_t number = 0; number < count && std::getline(data, line);) {
        if (IsRegressionComment(line)) continue;
        EXPECT_GE(line.size(), 81U) << path << ": not a board: " << line;
        if (number++ % stride == 0) boards.push_back(line.substr(0, 81));
    }
    return boards;
}

struct StepFigure {
    std::string name;
    std::vector<std::string> boards;
    std::int64_t recorded;  // the steps of SolveFirst over all the boards
    double margin = MARGIN;
};

// Thrown by the search's tick once the set has taken more steps than its margin allows.
struct TooManySteps {};

// The steps SolveFirst takes over the set's boards, within the margin of its figure.
void ExpectRecordedSteps(const StepFigure& set) {
    ASSERT_FALSE(set.boards.empty()) << set.name;
    const double margin = set.margin;
    const auto most = static_cast<std::int64_t>(static_cast<double>(set.recorded) * margin);
    // A tick comes after each EXACT_SEARCH_TICK_NODES steps of one solve, so the ticks of the
    // set tell a lower bound of its steps: a search that runs away fails when it passes the
    // margin instead of holding the test up.
    std::int64_t ticks = 0;
    const ExactSearchTick tick = [&ticks, most] {
        if (++ticks * EXACT_SEARCH_TICK_NODES > most) throw TooManySteps{};
    };
    ExactSolveCost cost;
    for (const std::string& board : set.boards) {
        PuzzleCells solution{};
        try {
            SolveFirst(PuzzleCellsOf(board), solution, tick, &cost);
        } catch (const TooManySteps&) {
            FAIL() << set.name << ": more than " << most << " steps (" << margin << " times the "
                   << set.recorded << " recorded) before " << board << " ended";
        }
    }
    std::cout << set.name << ": " << set.boards.size() << " boards, " << cost.steps
              << " steps (recorded " << set.recorded << ")\n";
    const auto steps = static_cast<double>(cost.steps);
    const auto recorded = static_cast<double>(set.recorded);
    EXPECT_LE(steps, recorded * margin)
        << set.name << ": " << cost.steps << " steps, more than " << margin << " times the "
        << set.recorded << " recorded: the solver does more work than it did";
    EXPECT_GE(steps, recorded / margin)
        << set.name << ": " << cost.steps << " steps, fewer than the " << set.recorded
        << " recorded by a factor above " << margin
        << ": record the new figure (see the head of this file)";
}

// Sets that take the test build a second or less: 17-clue puzzles, most of which settle with
// few choices or none, where the settling's work shows in the steps (with the columns never
// followed up, every 25th takes eight times the steps), and the 500 that take the solver longest,
// where its search does most.
TEST(ExactStepsTest, SeventeenCluePuzzlesTakeAboutTheRecordedSteps) {
    const StepFigure sets[] = {
        {"every 25th 17-clue puzzle",
         BoardsOf(TEST_DATA_DIR "/puzzles17.txt", 25, SEVENTEEN_CLUE_BOARDS), 1973},
        {"the slowest 17-clue puzzles", BoardsOf(TEST_DATA_DIR "/slowest17.txt", 1, 500), 9643},
    };
    for (const StepFigure& set : sets) ExpectRecordedSteps(set);
}

// The frozen regression boards, most with several solutions or none: the fix-up and the hard
// questions, whose work the 17-clue puzzles never reach. Seconds in the test build.
TEST(ExactStepsTest, FrozenBoardsTakeAboutTheRecordedSteps) {
    ExpectRecordedSteps({"the first frozen regression boards",
                         BoardsOf(EXACT_REGRESSION_FILE, 1, FIRST_FROZEN_BOARDS), 316255});
}

// Sparse boards with several solutions where a question of the fix-up lasts long enough to be
// split digit by digit, and its smaller digits are refuted on the way to the one that holds: the
// fix-up takes the split's answer for all of them, where asking those digits again one by one
// takes three tenths more steps, so the margin here is tighter.
TEST(ExactStepsTest, DigitsASplitQuestionRefutedAreNotAskedAgain) {
    ExpectRecordedSteps(
        {"boards whose fix-up splits a question",
         {"............9.8......67...........8.2.41....5.8.....6389.76..........3...........",
          ".......6............2.41........2....5......6...8.4.5...8..57.3........93........",
          "8.................2.....4......51824..................1..4.5.......8......2.....3"},
         2115,
         1.15});
}

// Boards with no solution that leave out four and three digits, found by climbs, where the search
// meets the left-out digits' renamings one after another unless a choice refuted for one of them
// is left for all of them at once: 884,633 steps so, against the 207,524 of the searches with
// those digits in order and as they are taking turns. And one with 20 givens that the search on
// cells ends in under a hundred steps, where the search in reading order, which suits boards with
// too few givens for one solution, takes 949,769.
TEST(ExactStepsTest, BoardsLeavingOutDigitsLeaveARefutedChoiceForThemAllAtOnce) {
    ExpectRecordedSteps(
        {"boards leaving out digits",
         {"8....5..1.....1..5..1..2..6.....8..2........812....56..........2.5..6....6.......",
          "..7..5..1.....1..5.....2..6........2........8128...5...........215..8.......6....",
          ".....5..18....1..5..1..8..6........2.....2..8128...56..........2.5..6....3......."},
         41838});
}

}  // namespace
