// The built program run from a command line without a terminal: its status, standard output
// and standard error for each form of the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "input/test_puzzles.h"
#include "tests/command/program_run.h"
#include "tests/puzzle_texts.h"

namespace {

// Runs the built program with prepared arguments, input and streams, and compares how it ends and
// what it writes with exact texts. A temporary folder of puzzle files is made once and shared by
// the tests below, one of which adds a file of its own. Arguments and expected texts name that
// folder as "{dir}", which is replaced by the real path just before a run or a comparison. From
// there a ProgramLaunch goes into RunBuiltProgram, and the ProgramRun that comes back is checked.
// The first test covers the forms of the command line, the later ones the order of messages,
// closed streams, the start without options and a full output.
const std::string EASY(TestPuzzles[1]);
// Ends the message for a wrongly formed command line only: a missing file, a bad puzzle line or a
// line number that is no number is told without it.
const std::string TRY = "Try 'cellarithmics --help'.\n";

// A folder of puzzle files that every case may name as {dir}.
class CommandProgramTest : public testing::Test {
protected:
    // Runs once, before the first test of the suite, so a change to one of these files reaches
    // each case that names it.
    static void SetUpTestSuite() {
        std::string pattern = testing::TempDir() + "cellarithmics-command-XXXXXX";
        // mkdtemp writes the chosen name over the X's in place, so it needs a buffer it may
        // change, and `pattern` holds the real path afterwards. A failed assertion returns here,
        // before any file is written.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        Write("easy.txt", EASY + "\n");
        // Two things that must not disturb the answers: the comment line gets none, and the
        // carriage return before each line feed does not count towards the 81 characters.
        Write("grid.txt", "# the empty board\r\n" + std::string(81, '.') + "\r\n");
        Write("mixed.txt", EASY + "\n" + EASY.substr(1) + "\n" + QUICK_DEAD_END + "\n");
        // The dead end stands first to show that the puzzle after it is still solved.
        Write("unsolvable.txt", QUICK_DEAD_END + "\n" + EASY + "\n");
        Write("--help", FIRST_GRID + "\n");
        Write("bom.txt", "\xEF\xBB\xBF" + EASY + "\r\n");
        Write("binary.dat", std::string("\x7f"
                                        "ELF\x02\x01\x01\0\0\n\n\x03",
                                        12) +
                                EASY + "\n");
        // The second line has one character, which checks the singular in "1 character, not 81".
        Write("with space.txt", EASY + "\nx\n");
    }
    // Also removes what single tests have added, such as order.txt. The quotes keep a path with a
    // space in it one word for the shell.
    static void TearDownTestSuite() {
        const std::string command = "rm -rf '" + folder_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    // The unnamed stream is closed at the end of the statement, so the file is complete before a
    // program is started on it. A file of the same name is replaced.
    static void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
    }
    // `text` with every "{dir}" replaced by the folder's path.
    static std::string InFolder(std::string text) {
        // Each search begins again at the front, so the loop ends only because the folder's path
        // does not itself contain "{dir}". The 5 is the length of that word.
        for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) {
            text.replace(at, 5, folder_);
        }
        return text;
    }

    // Static because the suite's set-up fills it before any test object exists, and each test gets
    // a new object.
    static std::string folder_;
};

std::string CommandProgramTest::folder_;

// `arguments`, `output` and `errors` may contain "{dir}"; `input` is handed over as it stands.
struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<std::string> input;  // none: standard input is /dev/null
    // 0 when all went well, 1 when a puzzle has no solution, 2 for a mistake, an invalid line or a
    // file that cannot be used. The 2 outranks the 1: mixed.txt has both an invalid and an
    // unsolvable line and ends with 2.
    int status;
    std::string output;
    std::string errors;
};

TEST_F(CommandProgramTest, EachCommandLineEndsWithItsStatusAndTexts) {
    // Taken from the program's own function, so the help can be reworded without touching this
    // test.
    const std::string usage(UsageText());
    const CommandCase cases[] = {
        // Texts
        {"--help", {"--help"}, {}, 0, usage, ""},
        {"-h", {"-h"}, {}, 0, usage, ""},
        {"--version",
         {"--version"},
         {},
         0,
         "cellarithmics 1.3\n"
         "Copyright 2026 Cellarithmics developers; MIT licence (Expat), with no warranty.\n",
         ""},
        // Mistakes
        {"unknown long option",
         {"--bogus"},
         {},
         2,
         "",
         "cellarithmics: unknown option '--bogus'\n" + TRY},
        {"unknown short option", {"-x"}, {}, 2, "", "cellarithmics: unknown option '-x'\n" + TRY},
        {"stray argument",
         {"puzzles.txt"},
         {},
         2,
         "",
         "cellarithmics: unexpected argument 'puzzles.txt'; did you mean --solve puzzles.txt or "
         "--puzzle puzzles.txt?\n" +
             TRY},
        {"--puzzle FILE:N with a word for N",
         {"--puzzle", "{dir}/easy.txt:x"},
         {},
         2,
         "",
         "cellarithmics: '{dir}/easy.txt': line number 'x' is no number\n"},
        {"help with extra words",
         {"--help", "me"},
         {},
         2,
         "",
         "cellarithmics: unexpected argument 'me'\n" + TRY},
        {"help and version",
         {"--help", "--version"},
         {},
         2,
         "",
         "cellarithmics: '--version' cannot be combined with '--help'\n" + TRY},
        {"solve and help",
         {"--solve", "{dir}/easy.txt", "-h"},
         {},
         2,
         "",
         "cellarithmics: '-h' cannot be combined with '--solve'\n" + TRY},
        {"solve with a value",
         {"--solve={dir}/easy.txt"},
         {},
         2,
         "",
         "cellarithmics: option '--solve' takes no argument\n" + TRY},
        // Solving from files and from standard input
        {"a file", {"--solve", "{dir}/easy.txt"}, {}, 0, EASY_SOLUTION + "\n", ""},
        {"standard input by default",
         {"--solve"},
         WithDots(EASY) + "\n",
         0,
         EASY_SOLUTION + "\n",
         ""},
        {"standard input as -", {"--solve", "-"}, EASY + "\n", 0, EASY_SOLUTION + "\n", ""},
        {"nothing on standard input", {"--solve"}, {}, 0, "", ""},
        {"files and standard input in order",
         {"--solve", "{dir}/grid.txt", "-", "{dir}/easy.txt"},
         QUICK_DEAD_END + "\n",
         1,
         FIRST_GRID + "\nunsolvable\n" + EASY_SOLUTION + "\n",
         ""},
        {"a file named like an option",
         {"--solve", "--", "{dir}/--help"},
         {},
         0,
         FIRST_GRID + "\n",
         ""},
        {"an unsolvable puzzle",
         {"--solve", "{dir}/unsolvable.txt"},
         {},
         1,
         "unsolvable\n" + EASY_SOLUTION + "\n",
         ""},
        {"an invalid line",
         {"--solve", "{dir}/mixed.txt"},
         {},
         2,
         EASY_SOLUTION + "\ninvalid\nunsolvable\n",
         "{dir}/mixed.txt:2: 80 characters, not 81\n"},
        {"an invalid line on standard input",
         {"--solve"},
         "\n" + EASY + "x\n",
         2,
         "invalid\n",
         "standard input:2: 82 characters, not 81\n"},
        {"a missing file among good ones",
         {"--solve", "{dir}/easy.txt", "{dir}/missing.txt", "{dir}/grid.txt"},
         {},
         2,
         EASY_SOLUTION + "\n" + FIRST_GRID + "\n",
         "cellarithmics: '{dir}/missing.txt': No such file or directory\n"},
        {"a folder given as a file",
         {"--solve", "{dir}", "{dir}/easy.txt"},
         {},
         2,
         EASY_SOLUTION + "\n",
         "cellarithmics: '{dir}': Is a directory\n"},
        {"a byte-order mark", {"--solve", "{dir}/bom.txt"}, {}, 0, EASY_SOLUTION + "\n", ""},
        {"a binary file among good ones",
         {"--solve", "{dir}/easy.txt", "{dir}/binary.dat", "{dir}/grid.txt"},
         {},
         2,
         EASY_SOLUTION + "\n" + FIRST_GRID + "\n",
         "cellarithmics: '{dir}/binary.dat': binary file, skipped (a NUL byte on line 1)\n"},
        {"names with a space",
         {"--solve", "{dir}/with space.txt", "{dir}/no such.txt"},
         {},
         2,
         EASY_SOLUTION + "\ninvalid\n",
         "{dir}/with space.txt:2: 1 character, not 81\n"
         "cellarithmics: '{dir}/no such.txt': No such file or directory\n"},
        // Threads and uniqueness
        {"one job",
         {"--solve", "-j", "1", "{dir}/mixed.txt"},
         {},
         2,
         EASY_SOLUTION + "\ninvalid\nunsolvable\n",
         "{dir}/mixed.txt:2: 80 characters, not 81\n"},
        {"three jobs, each solution marked",
         {"--solve", "--jobs=3", "--unique", "{dir}/grid.txt", "{dir}/easy.txt"},
         {},
         0,
         FIRST_GRID + " multiple\n" + EASY_SOLUTION + " unique\n",
         ""},
        {"no jobs",
         {"--solve", "-j", "0"},
         {},
         2,
         "",
         "cellarithmics: '-j' takes a whole number from 1 to 256, not '0'\n" + TRY},
        {"--jobs without its value",
         {"--solve", "--jobs"},
         {},
         2,
         "",
         "cellarithmics: option '--jobs' needs an argument\n" + TRY},
        {"--unique without --solve",
         {"--unique", "{dir}/easy.txt"},
         {},
         2,
         "",
         "cellarithmics: '--unique' goes only with '--solve'\n" + TRY},
    };
    for (const CommandCase& c : cases) {
        ProgramLaunch launch;
        for (const std::string& argument : c.arguments) {
            launch.arguments.push_back(InFolder(argument));
        }
        launch.input = c.input;
        const ProgramRun run = RunBuiltProgram(launch);
        EXPECT_EQ(DescribeEnd(run), "exit status " + std::to_string(c.status)) << c.name;
        // The expected texts need the same replacement as the arguments, since messages repeat a
        // file's path as it was given.
        EXPECT_EQ(run.output, InFolder(c.output)) << c.name;
        EXPECT_EQ(run.errors, InFolder(c.errors)) << c.name;
    }
}

TEST_F(CommandProgramTest, WithBothStreamsInOnePlaceEachMessageFollowsWhatItIsAbout) {
    // Invalid lines scattered through more lines than one batch holds, some next to each other.
    std::string lines;
    std::string expected;
    for (int number = 1; number <= 1200; ++number) {
        // The multiples of 97 give 12 invalid lines, 97 to 1164, and 256, 257 and 513 add three,
        // two of them neighbours. None of the 15 is a multiple of 13, so the next branch keeps all
        // of its 92 unsolvable lines and 1,093 lines are solved.
        if (number % 97 == 0 || number == 256 || number == 257 || number == 513) {
            lines += EASY + "x\n";
            // The message must come directly after its own "invalid". That holds only if the
            // answers up to this line have left the program's buffer before the message is
            // written.
            expected +=
                "invalid\n{dir}/order.txt:" + std::to_string(number) + ": 82 characters, not 81\n";
        } else if (number % 13 == 0) {
            lines += QUICK_DEAD_END + "\n";
            expected += "unsolvable\n";
        } else {
            lines += EASY + "\n";
            expected += EASY_SOLUTION + "\n";
        }
    }
    Write("order.txt", lines);
    expected += "cellarithmics: '{dir}/missing.txt': No such file or directory\n";
    // Line numbers start again at 1 for each input, and the order here is that of the arguments
    // below: missing file, standard input, binary file, easy.txt.
    expected += "invalid\nstandard input:1: 1 character, not 81\n" + EASY_SOLUTION + "\n";
    expected += "cellarithmics: '{dir}/binary.dat': binary file, skipped (a NUL byte on line 1)\n";
    expected += EASY_SOLUTION + "\n";
    // One expected text serves all three runs: however many threads solve, answers and messages
    // must keep the order of the input.
    for (const std::vector<std::string>& jobs :
         {std::vector<std::string>{}, std::vector<std::string>{"-j", "1"},
          std::vector<std::string>{"-j", "4"}}) {
        ProgramLaunch launch;
        launch.arguments = {"--solve"};
        launch.arguments.insert(launch.arguments.end(), jobs.begin(), jobs.end());
        for (const char* file :
             {"{dir}/order.txt", "{dir}/missing.txt", "-", "{dir}/binary.dat", "{dir}/easy.txt"}) {
            launch.arguments.push_back(InFolder(file));
        }
        launch.input = "x\n" + EASY + "\n";
        // Standard error goes where standard output goes, so `run.output` holds both in the order
        // they were written and there are no separate errors to compare.
        launch.errorsWithOutput = true;
        const ProgramRun run = RunBuiltProgram(launch);
        const std::string name = jobs.empty() ? "the default jobs" : jobs[0] + " " + jobs[1];
        EXPECT_EQ(DescribeEnd(run), "exit status 2") << name;
        EXPECT_EQ(run.output, InFolder(expected)) << name;
    }
}

// A newly opened file gets the lowest free descriptor. With 0 closed, a puzzle file could become
// descriptor 0 and be read again for "-"; with 1 closed, answers could be sent to whatever was
// opened in its place.
TEST_F(CommandProgramTest, AClosedStandardStreamIsNeitherReadNorWrittenThroughAnother) {
    std::string manyLines;
    std::string manyAnswers;
    // More answers than the output's buffer holds, so that they are written while the run goes.
    for (int i = 0; i < 1000; ++i) {
        manyLines += EASY + "\n";
        // 82 bytes for each answer with its line feed, 82,000 in all.
        manyAnswers += EASY_SOLUTION + "\n";
    }
    struct Case {
        const char* name;
        // Descriptor numbers: 0 is standard input, 1 standard output, 2 standard error.
        std::vector<int> closed;
        std::vector<std::string> arguments;
        std::optional<std::string> input;
        std::string end;
        std::string output;
        std::string errors;
    };
    // A closed input counts as an empty one and is no failure. A closed output is a failure, told
    // on standard error. With standard error closed the message for "x" is lost, yet the status is
    // still 2 and all 1,000 answers arrive.
    const Case cases[] = {
        {"standard input: an empty input", {0}, {"--solve"}, {}, "exit status 0", "", ""},
        {"standard input named after a file",
         {0},
         {"--solve", "{dir}/easy.txt", "-", "{dir}/grid.txt"},
         {},
         "exit status 0",
         EASY_SOLUTION + "\n" + FIRST_GRID + "\n",
         ""},
        {"standard output",
         {1},
         {"--solve"},
         manyLines,
         "exit status 2",
         "",
         "cellarithmics: standard output: Bad file descriptor\n"},
        {"standard error",
         {2},
         {"--solve"},
         "x\n" + manyLines,
         "exit status 2",
         "invalid\n" + manyAnswers,
         ""},
        {"standard input and output",
         {0, 1},
         {"--solve", "-", "{dir}/easy.txt"},
         {},
         "exit status 2",
         "",
         "cellarithmics: standard output: Bad file descriptor\n"},
    };
    for (const Case& c : cases) {
        ProgramLaunch launch;
        for (const std::string& argument : c.arguments) {
            launch.arguments.push_back(InFolder(argument));
        }
        launch.input = c.input;
        launch.closed = c.closed;
        launch.limit = std::chrono::seconds(20);
        const ProgramRun run = RunBuiltProgram(launch);
        EXPECT_EQ(DescribeEnd(run), c.end) << c.name;
        EXPECT_EQ(run.output, InFolder(c.output)) << c.name;
        // Compared without replacing "{dir}", as no message expected here names a file.
        EXPECT_EQ(run.errors, c.errors) << c.name;
    }
}

TEST_F(CommandProgramTest, EndOfOptionsAloneStartsTheInteractiveProgram) {
    // Without a terminal the interactive program says so and ends with status 1, which the
    // other forms never do.
    ProgramLaunch launch;
    launch.arguments = {"--"};
    const ProgramRun run = RunBuiltProgram(launch);
    EXPECT_EQ(DescribeEnd(run), "exit status 1");
    EXPECT_EQ(run.output, "");
    // Only the one word is looked for, so the rest of the message may change.
    EXPECT_NE(run.errors.find("terminal"), std::string::npos) << run.errors;
}

TEST_F(CommandProgramTest, AnOutputThatCannotBeWrittenIsTold) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"},
          std::vector<std::string>{"--solve", InFolder("{dir}/easy.txt")}}) {
        ProgramLaunch launch;
        launch.arguments = arguments;
        // On Linux this device can be opened but refuses each write as if the disk were full.
        // Texts as short as these may sit in a buffer until the end, so the failure can first show
        // when that buffer is flushed, and the status must still reflect it.
        launch.outputFile = "/dev/full";
        const ProgramRun run = RunBuiltProgram(launch);
        // The same --solve command ends with 0 when its output can be written, so the 2 comes from
        // the failed write alone.
        EXPECT_EQ(DescribeEnd(run), "exit status 2") << arguments.front();
        EXPECT_EQ(run.errors, "cellarithmics: standard output: No space left on device\n")
            << arguments.front();
    }
}

}  // namespace
