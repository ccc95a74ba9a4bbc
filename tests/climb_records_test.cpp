// The climb tool's records: its output lines read back as starts, the worst boards it keeps,
// and its command line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/climb_line.h"
#include "bench/climb_options.h"
#include "bench/climb_top.h"
#include "tests/puzzle_texts.h"

namespace {

ClimbedBoard Climbed(const std::string& cells, double score, const std::string& origin = "") {
    ClimbedBoard climbed;
    climbed.board = PuzzleCellsOf(cells);
    climbed.score = score;
    climbed.origin = origin;
    return climbed;
}

TEST(ClimbRecordsTest, ALineTellsTheBoardItsKindAndCost) {
    ClimbedBoard climbed = Climbed("120000000" + std::string(71, '0') + "9", 0, "seed=7 start=12");
    climbed.cost = {812.34, 1234, 56, SolutionCount::SEVERAL};
    EXPECT_EQ(FormatClimbedLine(climbed), "12" + std::string(78, '.') +
                                              "9 climbed 812.3us steps=1234 queries=56 givens=3 "
                                              "solutions=several seed=7 start=12");
    climbed.origin.clear();
    climbed.cost.answer = SolutionCount::NONE;
    EXPECT_EQ(FormatClimbedLine(climbed).substr(81),
              " climbed 812.3us steps=1234 queries=56 givens=3 solutions=none");
}

TEST(ClimbRecordsTest, StartBoardsAreReadBackWithWhereTheyCameFrom) {
    char path[] = "/tmp/climb-records-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ClimbedBoard climbed = Climbed("5" + std::string(79, '0') + "4", 0, "seed=7 start=12");
    climbed.cost.answer = SolutionCount::ONE;
    {
        std::ofstream file(path);
        file
            << "# a header line of more than eighty-one characters, which is no board at all ....\n"
            << "too short\n"
            << FormatClimbedLine(climbed) << "\n"
            << EASY_SOLUTION << " variant kind\n"
            << WithDots(QUICK_DEAD_END) << "\n";
    }
    std::vector<StartBoard> boards;
    std::string error;
    ASSERT_TRUE(ReadStartBoards(path, boards, error)) << error;
    ASSERT_EQ(boards.size(), 3U);
    EXPECT_EQ(boards[0].board, climbed.board);
    EXPECT_EQ(boards[0].origin, "seed=7 start=12");
    EXPECT_EQ(boards[0].place, std::string(path) + ":3");
    EXPECT_EQ(boards[1].board, PuzzleCellsOf(EASY_SOLUTION));
    EXPECT_EQ(boards[1].origin, "from=" + std::string(path) + ":4");
    EXPECT_EQ(boards[2].board, PuzzleCellsOf(QUICK_DEAD_END));
    ::unlink(path);

    EXPECT_FALSE(ReadStartBoards("/nonexistent/boards.txt", boards, error));
    EXPECT_NE(error.find("/nonexistent/boards.txt"), std::string::npos);
}

// A board of one 1, in the cell `index`: boards of it in different cells are not alike.
ClimbedBoard OneGiven(std::size_t index, double score) {
    return Climbed(std::string(index, '0') + "1", score);
}

TEST(ClimbRecordsTest, TheWorstDistinctBoardsAreKeptCostliestFirst) {
    WorstBoards worst(3);
    worst.Offer(OneGiven(1, 10));
    worst.Offer(OneGiven(2, 30));
    worst.Offer(OneGiven(3, 20));
    worst.Offer(OneGiven(4, 5));   // below the three kept
    worst.Offer(OneGiven(1, 25));  // the same board again, costlier: moves up, once
    worst.Offer(OneGiven(2, 1));   // the same board again, cheaper: stays as it was
    worst.Offer(OneGiven(5, 40));  // costliest: the cheapest falls out
    std::vector<std::size_t> kept;
    std::vector<double> scores;
    for (const ClimbedBoard& board : worst.Boards()) {
        kept.push_back(BoardText(board.board).find('1'));
        scores.push_back(board.score);
    }
    EXPECT_EQ(kept, (std::vector<std::size_t>{5, 2, 1}));
    EXPECT_EQ(scores, (std::vector<double>{40, 30, 25}));
}

TEST(ClimbRecordsTest, BoardsThatShareHalfTheirGivensAreAlike) {
    struct Case {
        const char* a;
        const char* b;
        bool alike;
    };
    const Case cases[] = {
        {"12345", "12345", true},               // the same board
        {"", "", true},                         // two empty boards
        {"12345", "123", true},                 // three of five shared
        {"1234", "12", true},                   // two of four: half is enough
        {"1234", "1", false},                   // one of four
        {"1234", "1235", true},                 // one given changed
        {"1234", "1203004", true},              // one given moved
        {"12", "13", true},                     // one of two
        {"123", "000123", false},               // the same digits in other cells
        {"123456789", "987654321", true},       // the same cells, the digits renamed
        {"12345", "21399", true},               // renamed, four of five agreeing: 9 stands for one
        {"1111", "1234", false},                // one digit cannot stand for four
        {"123", "0000000001230000000", false},  // the same digits in other cells, renamed or not
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlikeBoards(PuzzleCellsOf(c.a), PuzzleCellsOf(c.b)), c.alike)
            << c.a << " " << c.b;
        EXPECT_EQ(AlikeBoards(PuzzleCellsOf(c.b), PuzzleCellsOf(c.a)), c.alike)
            << c.b << " " << c.a;
    }
}

TEST(ClimbRecordsTest, ANearCopyOfAKeptBoardCountsOnce) {
    WorstBoards worst(5);
    worst.Offer(Climbed("1234", 10));
    worst.Offer(Climbed("000056780", 20));
    worst.Offer(Climbed("1235", 5));  // alike with 1234 and cheaper: refused
    ASSERT_EQ(worst.Boards().size(), 2U);
    worst.Offer(Climbed("1236", 15));  // alike with 1234 and costlier: takes its place
    ASSERT_EQ(worst.Boards().size(), 2U);
    EXPECT_EQ(BoardText(worst.Boards()[1].board).substr(0, 4), "1236");
    // Alike with both kept boards and costlier than each: the one board left.
    worst.Offer(Climbed("123656780", 30));
    ASSERT_EQ(worst.Boards().size(), 1U);
    EXPECT_EQ(worst.Boards()[0].score, 30);
}

// Parses `arguments` after the program's name.
bool Parse(std::vector<std::string> arguments, ClimbOptions& options, std::string& error) {
    arguments.insert(arguments.begin(), "cellarithmics_climb");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return ParseClimbOptions(static_cast<int>(arguments.size()), argv.data(), options, error);
}

TEST(ClimbRecordsTest, TheCommandLineTakesEachOptionAndRefusesMistakes) {
    ClimbOptions options;
    std::string error;
    ASSERT_TRUE(Parse(
        {"--seed",      "7",     "--starts",      "5",     "--steps",   "300", "--seconds", "1.5",
         "--objective", "mixed", "--out",         "o.txt", "--top",     "4",   "--from",    "f.txt",
         "--jobs",      "8",     "--temperature", "0",     "--repeats", "5"},
        options, error))
        << error;
    EXPECT_EQ(options.seed, 7U);
    EXPECT_EQ(options.starts, 5);
    EXPECT_EQ(options.steps, 300);
    EXPECT_DOUBLE_EQ(options.seconds, 1.5);
    EXPECT_EQ(options.objective, ClimbObjective::MIXED);
    EXPECT_EQ(options.out, "o.txt");
    EXPECT_EQ(options.top, 4);
    EXPECT_EQ(options.from, "f.txt");
    EXPECT_EQ(options.jobs, 8);
    EXPECT_DOUBLE_EQ(options.temperature, 0);
    EXPECT_EQ(options.repeats, 5);

    struct Starts {
        std::vector<std::string> arguments;
        std::int64_t starts;
    };
    const Starts defaults[] = {
        {{}, 16},
        {{"--seconds", "10"}, 0},
        {{"--from", "f.txt"}, -1},  // the number of the file's boards, once it is read
        {{"--seconds", "10", "--starts", "3"}, 3},
    };
    for (const Starts& c : defaults) {
        ClimbOptions fresh;
        ASSERT_TRUE(Parse(c.arguments, fresh, error)) << error;
        EXPECT_EQ(fresh.starts, c.starts) << c.arguments.size() << " arguments";
    }

    struct Mistake {
        std::vector<std::string> arguments;
        const char* told;
    };
    const Mistake mistakes[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--steps"}, "needs a value"},
        {{"--steps", "12x"}, "--steps"},
        {{"--steps", "-1"}, "--steps"},
        {{"--top", "0"}, "--top"},
        {{"--jobs", "0"}, "--jobs"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--objective", "speed"}, "--objective"},
        {{"--seed", "99999999999999999999"}, "--seed"},
        {{"stray"}, "not an option: stray"},
    };
    for (const Mistake& c : mistakes) {
        ClimbOptions fresh;
        error.clear();
        EXPECT_FALSE(Parse(c.arguments, fresh, error)) << c.told;
        EXPECT_NE(error.find(c.told), std::string::npos) << error;
    }
    ClimbOptions help;
    ASSERT_TRUE(Parse({"--help"}, help, error));
    EXPECT_TRUE(help.help);
}

}  // namespace
