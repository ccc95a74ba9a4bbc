#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/answer_format.h"
#include "core/grade/grader.h"

// What a command line asks for.
enum class CommandAction {
    Interactive,  // no options, or --puzzle and --controls: the program on the terminal
    Help,         // --help or -h: the usage text
    Version,      // --version: the version line
    Solve,        // --solve [--jobs N] [--unique] [--format F] [--count[=L]] [--grade]
                  // [FILE...]: puzzles from files or standard input
    Generate,     // --generate N [--seed S] [--symmetric] [--grade GRADE] [--jobs N]: new puzzles
    Mistake,      // a command line the program does not take
};

// A command line taken apart.
struct CommandLine {
    CommandAction action = CommandAction::Interactive;
    std::vector<std::string> files;  // for Solve: the FILE operands in order, "-" standard input
    std::int32_t jobs = 0;           // for Solve and Generate: the N of --jobs, 0 when not given
    bool unique = false;             // for Solve: --unique was given
    OutputFormat format = OutputFormat::Line;  // for Solve: --format FORMAT
    std::int64_t countLimit = 0;               // for Solve: --count's LIMIT, 0 when not given
    bool grade = false;                        // for Solve: --grade was given
    std::int64_t generateCount = 0;            // for Generate: the N of --generate
    std::optional<std::uint64_t> seed;         // for Generate: --seed's S, none when not given
    bool symmetric = false;                    // for Generate: --symmetric was given
    std::optional<Grade> generateGrade;        // for Generate: --grade's GRADE, none when not given
    std::string mistake;                // for Mistake: the line that names it, without a line end
    std::optional<std::string> puzzle;  // for Interactive: --puzzle's PUZZLE, as given
    bool controls = false;              // for Interactive: --controls, keys steer the search
};

// How far --count counts without a LIMIT, and the largest LIMIT it takes.
inline constexpr std::int64_t DEFAULT_COUNT_LIMIT = 1000;
inline constexpr std::int64_t MAX_COUNT_LIMIT = 1000000000;

// The most puzzles one --generate makes.
inline constexpr std::int64_t MAX_GENERATE_COUNT = 1000000000;

// The line after a mistake's, pointing to the usage text.
inline constexpr std::string_view TRY_HELP_LINE = "Try 'cellarithmics --help'.";

// Takes `argv` (argc entries, the program's name first) apart by GNU conventions: options and
// operands in any order, "--" ends the options, a long option may be shortened while it is
// unambiguous. One of --help, --version, --solve and --generate at most, each as often as
// liked, and none of them with --puzzle or --controls; operands, --unique, --format FORMAT (line,
// grid, json or csv) and --count[=LIMIT] (LIMIT from 1 to MAX_COUNT_LIMIT, DEFAULT_COUNT_LIMIT
// without one) only with --solve; --seed S (0 to 2^64 - 1) and --symmetric only with
// --generate N (N from 1 to MAX_GENERATE_COUNT); --jobs N (N from 1 to MAX_SOLVE_JOBS, the last
// one counting) with either; --grade with either, alone with --solve and naming a GRADE
// (--grade GRADE or --grade=GRADE) with --generate. Writes nothing: whatever is wrong comes back
// as a Mistake. Reorders the entries of `argv` as getopt_long does.
CommandLine ParseCommandLine(int argc, char** argv);

// The usage text for --help, ending with a line end.
std::string_view UsageText();

// The version text for --version: the version line and the licence line, each ending with a
// line end.
std::string_view VersionText();

// Carries out the actions that need no terminal: writes the text asked for, or the mistake
// and TRY_HELP_LINE on standard error, or runs the solve command. Returns the exit status:
// 0 for the texts, 2 for a mistake or an output that could not be written; the solve and
// generate commands give their own. Interactive is
// the caller's to start; here it does nothing and gives 0.
int RunCommand(const CommandLine& command);
