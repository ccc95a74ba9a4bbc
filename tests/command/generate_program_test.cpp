// The built program's --generate, judged by the tests' own counter: its lines, one solution
// and minimal each, the same for a seed whatever the jobs, symmetric, of the grade asked for,
// and an output pipe closed early.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/command/program_run.h"
#include "tests/reference/reference_counter.h"

namespace {

// The lines of `output`, each without its line end; a last line without one is kept whole, so
// that a missing line end shows.
std::vector<std::string> LinesOf(const std::string& output) {
    // A text that ends in a line end gives no empty line after it, so forty puzzles come out as 40
    // lines; an empty line in the middle is kept as an empty string.
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The board of an 81-character line of digits and dots.
ReferenceGrid BoardOf(const std::string& line) {
    // Reads 81 characters without looking at the length, so the callers assert the size of the
    // line first. A dot becomes 0, the mark of a blank cell, and '7' becomes 7.
    ReferenceGrid board{};
    for (std::size_t cell = 0; cell < 81; ++cell) {
        board[cell] = line[cell] == '.' ? 0 : static_cast<std::uint8_t>(line[cell] - '0');
    }
    return board;
}

// An empty `input` leaves launch.input unset, so the program gets /dev/null as its standard input
// and not a pipe.
ProgramRun RunWith(const std::vector<std::string>& arguments, const std::string& input = "") {
    ProgramLaunch launch;
    launch.arguments = arguments;
    if (!input.empty()) launch.input = input;
    return RunBuiltProgram(launch);
}

TEST(GenerateProgramTest, EachLineIsAPuzzleWithOneSolutionAndNoGivenToSpare) {
    const ProgramRun run = RunWith({"--generate", "40", "--seed", "2026"});
    // The end comes first, with the error text beside it, since the checks below mean little after
    // a failed run.
    ASSERT_EQ(DescribeEnd(run), "exit status 0") << run.errors;
    EXPECT_EQ(run.errors, "");
    ASSERT_FALSE(run.output.empty());
    // back() needs the output to be non-empty, as asserted above. The last line end is looked for
    // here because LinesOf gives the same lines with it or without it.
    EXPECT_EQ(run.output.back(), '\n');
    const std::vector<std::string> lines = LinesOf(run.output);
    ASSERT_EQ(lines.size(), 40U);
    // The set keeps equal lines once, so it is smaller than the list as soon as one puzzle
    // repeats.
    std::set<std::string> distinct(lines.begin(), lines.end());
    EXPECT_EQ(distinct.size(), lines.size()) << "a puzzle came twice";
    for (const std::string& line : lines) {
        // BoardOf relies on both of these checks: it indexes 81 characters and subtracts '0' from
        // each one that is not a dot.
        ASSERT_EQ(line.size(), 81U) << line;
        ASSERT_EQ(line.find_first_not_of(".123456789"), std::string::npos) << line;
        const ReferenceGrid board = BoardOf(line);
        // A limit of 2 is enough here: the question is only whether there is a second solution,
        // not how many there are.
        ASSERT_EQ(CountSolutions(AllowedOf(board), 2), 1) << line;
        for (std::size_t cell = 0; cell < 81; ++cell) {
            if (board[cell] == 0) continue;
            // Taking a given away cannot lose the solution the puzzle has, it can only let others
            // in. A count of 2 therefore shows that this given was needed, and a count of 1 that
            // it was to spare.
            ReferenceGrid fewer = board;
            fewer[cell] = 0;
            EXPECT_EQ(CountSolutions(AllowedOf(fewer), 2), 2)
                << line << " needs no given in cell " << cell;
        }
    }
}

TEST(GenerateProgramTest, ASeedGivesTheSameBytesWhateverTheJobs) {
    struct Case {
        const char* name;
        // The count must stand at index 1, where the longer run below changes it, and --jobs is
        // left out because the loop adds it.
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"plain", {"--generate", "300", "--seed", "77"}},
        {"symmetric", {"--generate", "120", "--seed", "77", "--symmetric"}},
        {"of a grade", {"--generate", "25", "--seed", "77", "--grade", "medium"}},
    };
    for (const Case& c : cases) {
        std::string first;
        // The run with one job comes first and its output becomes the reference; the runs with 2,
        // 5 and 16 jobs are compared with it byte for byte, so the order of the lines counts too.
        for (const char* jobs : {"1", "2", "5", "16"}) {
            std::vector<std::string> arguments = c.options;
            arguments.insert(arguments.end(), {"--jobs", jobs});
            const ProgramRun run = RunWith(arguments);
            ASSERT_EQ(DescribeEnd(run), "exit status 0") << c.name << ", --jobs " << jobs;
            if (first.empty()) {
                first = run.output;
                continue;
            }
            EXPECT_EQ(run.output, first) << c.name << ": --jobs " << jobs << " against --jobs 1";
        }
        // The first puzzles of a longer run are the puzzles of a shorter one.
        std::vector<std::string> longer = c.options;
        // 300 becomes 307, for example. The longer run gets no --jobs, so it uses the program's
        // default, and its output is cut to the length of the first before they are compared.
        longer[1] = std::to_string(std::stoi(longer[1]) + 7);
        EXPECT_EQ(RunWith(longer).output.substr(0, first.size()), first) << c.name;
    }
}

TEST(GenerateProgramTest, SeedsAndRunsWithoutOneGiveOtherPuzzles) {
    const std::string seven = RunWith({"--generate", "5", "--seed", "7"}).output;
    const std::string eight = RunWith({"--generate", "5", "--seed", "8"}).output;
    // A puzzle takes 82 bytes, 81 cells and a line end, so five take 410. This keeps the
    // comparison below from passing on an empty or broken output.
    EXPECT_EQ(seven.size(), 5U * 82U);
    EXPECT_NE(seven, eight);
    // Each call starts the program anew, so the two outputs come from separate processes.
    EXPECT_NE(RunWith({"--generate", "5"}).output, RunWith({"--generate", "5"}).output)
        << "two runs without a seed made the same puzzles";
}

TEST(GenerateProgramTest, SymmetricPuzzlesKeepTheirShapeUnderAHalfTurn) {
    const ProgramRun run = RunWith({"--generate", "60", "--seed", "5", "--symmetric"});
    ASSERT_EQ(DescribeEnd(run), "exit status 0") << run.errors;
    const std::vector<std::string> lines = LinesOf(run.output);
    ASSERT_EQ(lines.size(), 60U);
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), 81U) << line;
        for (std::size_t cell = 0; cell < 81; ++cell) {
            // A half turn takes row r, column c to row 8 - r, column 8 - c, which is cell 80 - (9r
            // + c). Cell 0 meets cell 80, and cell 40, the centre, meets itself.
            EXPECT_EQ(line[cell] == '.', line[80 - cell] == '.') << line << " at cell " << cell;
        }
        const ReferenceGrid board = BoardOf(line);
        EXPECT_EQ(CountSolutions(AllowedOf(board), 2), 1) << line;
        // No pair of givens, nor the centre, can go with the puzzle keeping one solution.
        for (std::size_t cell = 0; cell <= 40; ++cell) {
            // Cells 0 to 40 reach each pair once. With the shape symmetric, a blank here means a
            // blank at 80 - cell as well, so the pair can be passed over.
            if (board[cell] == 0) continue;
            ReferenceGrid fewer = board;
            fewer[cell] = 0;
            // At cell 40 this clears the same cell again, so the centre is tried alone.
            fewer[80 - cell] = 0;
            EXPECT_EQ(CountSolutions(AllowedOf(fewer), 2), 2) << line << " at cell " << cell;
        }
    }
}

TEST(GenerateProgramTest, APuzzleOfAGradeIsGradedSoBySolve) {
    for (const char* grade : {"easy", "medium", "hard", "expert", "guess"}) {
        const ProgramRun made = RunWith({"--generate", "6", "--seed", "11", "--grade", grade});
        ASSERT_EQ(DescribeEnd(made), "exit status 0") << grade;
        // The puzzles go to --solve just as they were written, so this also shows that it reads
        // what --generate writes.
        const ProgramRun graded = RunWith({"--solve", "--grade"}, made.output);
        ASSERT_EQ(DescribeEnd(graded), "exit status 0") << grade;
        const std::vector<std::string> lines = LinesOf(graded.output);
        ASSERT_EQ(lines.size(), 6U) << grade;
        for (const std::string& line : lines) {
            // The first 81 characters are the solution's cells; what follows must be exactly a
            // space and the grade, such as " easy".
            EXPECT_EQ(line.substr(81), std::string(" ") + grade) << line;
        }
    }
}

// How the program ends when the reader of its output goes away, with SIGPIPE as it was left.
TEST(GenerateProgramTest, AClosedOutputPipeEndsALongRunQuietly) {
    struct Case {
        const char* name;
        bool sigpipeIgnored;
        std::string end;
    };
    const Case cases[] = {
        {"SIGPIPE at its default", false, "killed by SIGPIPE"},
        {"SIGPIPE ignored", true, "exit status 2"},
    };
    for (const Case& c : cases) {
        ProgramLaunch launch;
        // A billion puzzles would be 82 GB of output, so the run cannot be over before its reader
        // leaves. A program that carried on regardless would be killed at the launch's time limit
        // and fail the check of its end.
        launch.arguments = {"--generate", "1000000000", "--jobs", "2"};
        // Twenty puzzles, 1640 bytes, so the program is well into its output when the pipe closes.
        launch.closeOutputAfter = 20 * 82;
        launch.sigpipeIgnored = c.sigpipeIgnored;
        const ProgramRun run = RunBuiltProgram(launch);
        EXPECT_EQ(DescribeEnd(run), c.end) << c.name;
        EXPECT_EQ(run.errors, "") << c.name;
    }
}

TEST(GenerateProgramTest, AFullOutputIsTold) {
    ProgramLaunch launch;
    launch.arguments = {"--generate", "3", "--seed", "1"};
    // This device opens like any file but refuses each write with ENOSPC, whose text is the end of
    // the message expected below. Standard error still has its own pipe, so the message can be
    // read.
    launch.outputFile = "/dev/full";
    const ProgramRun run = RunBuiltProgram(launch);
    EXPECT_EQ(DescribeEnd(run), "exit status 2");
    EXPECT_EQ(run.errors, "cellarithmics: standard output: No space left on device\n");
}

}  // namespace
