#include "app/command_line.h"

#include <getopt.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

#include "app/quoted_text.h"
#include "app/solve_command.h"
#include "console/write_all.h"

namespace {

// getopt_long's answers for the options that have no short form.
constexpr int VERSION_OPTION = 256;
constexpr int SOLVE_OPTION = 257;
constexpr int UNIQUE_OPTION = 258;
constexpr int PUZZLE_OPTION = 259;
constexpr int CONTROLS_OPTION = 260;

constexpr std::array<option, 8> LONG_OPTIONS = {{
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, VERSION_OPTION},
    {"solve", no_argument, nullptr, SOLVE_OPTION},
    {"jobs", required_argument, nullptr, 'j'},
    {"unique", no_argument, nullptr, UNIQUE_OPTION},
    {"puzzle", required_argument, nullptr, PUZZLE_OPTION},
    {"controls", no_argument, nullptr, CONTROLS_OPTION},
    {nullptr, 0, nullptr, 0},
}};

constexpr std::string_view USAGE_TEXT =
    "Usage: cellarithmics [--puzzle PUZZLE] [--controls]\n"
    "  or:  cellarithmics --solve [--jobs N] [--unique] [FILE...]\n"
    "  or:  cellarithmics -h | --help | --version\n"
    "Solves 9x9 Sudoku puzzles. Without --solve the interactive program starts on the\n"
    "terminal: pick or type in a puzzle and watch the backtracking search fill it.\n"
    "\n"
    "  --puzzle PUZZLE    watch PUZZLE: a puzzle line, FILE (its first puzzle line)\n"
    "                     or FILE:N (its N-th puzzle line); each run starts at the\n"
    "                     speed question\n"
    "  --controls         keys steer the search in fast and slow mode: space pauses\n"
    "                     and goes on, n takes one step while paused, + and - change\n"
    "                     the pace, x ends; a status row below the board counts\n"
    "                     placements and backtracks; givens show in white\n"
    "  --solve [FILE...]  solve the puzzles in each FILE, one a line, without a\n"
    "                     terminal; standard input when there is no FILE or FILE is -\n"
    "  -j, --jobs N       with --solve: solve on N threads, 1 to 256 (default: one\n"
    "                     for each online processor); the same output for any N\n"
    "      --unique       with --solve: end each solution with ' unique' when it is\n"
    "                     the only one, ' multiple' when there are more\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "A puzzle line has 81 characters in reading order: 1-9 a given, 0 or . a blank.\n"
    "Blank lines and lines starting with # are skipped; spaces, tabs and a CR at the\n"
    "end of a line are ignored. Each puzzle line gets one line of output: the 81\n"
    "digits of the first solution in reading order (the one the search reaches\n"
    "first), 'unsolvable', or 'invalid' with FILE:LINE: and the fault on standard\n"
    "error.\n"
    "\n"
    "Exit status: 0 every puzzle solved; 1 some puzzle has no solution; 2 an invalid\n"
    "line, a FILE that could not be read, a PUZZLE that is no puzzle, or a command\n"
    "line that is not taken. The interactive program ends with 0, or with 1 when\n"
    "there is no terminal.\n"
    "\n"
    "The manual page, man 6 cellarithmics, tells the keys and more.\n";

constexpr std::string_view VERSION_TEXT = "cellarithmics " CELLARITHMICS_VERSION "\n";

// A short option as the user wrote it, such as "-h". Built whole from its two characters:
// GCC 12 takes `"-" + std::string(...)` at -O2 for a copy that may overlap itself.
std::string ShortOptionName(int letter) { return std::string{'-', static_cast<char>(letter)}; }

// The option as the user wrote it: "-h" for the short form, else the long option's name.
std::string OptionName(int answer, int longIndex) {
    if (longIndex < 0) return ShortOptionName(answer);
    return std::string("--") + LONG_OPTIONS[static_cast<std::size_t>(longIndex)].name;
}

// The long option whose answer is `answer`, written out in full.
std::string LongOptionName(int answer) {
    for (const option& entry : LONG_OPTIONS) {
        if (entry.name != nullptr && entry.val == answer) return std::string("--") + entry.name;
    }
    return "";
}

// Reads `text` as the N of --jobs: a whole number from 1 to MAX_SOLVE_JOBS and nothing else.
bool ReadJobs(std::string_view text, std::int32_t& jobs) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (value < 1 || value > MAX_SOLVE_JOBS) return false;
    jobs = value;
    return true;
}

CommandLine Mistake(std::string line) {
    CommandLine command;
    command.action = CommandAction::Mistake;
    command.mistake = "cellarithmics: " + std::move(line);
    return command;
}

// Writes `text` whole to `fd`; false when it cannot, and then, for standard output, a line on
// standard error says why, unless the reader of a pipe stopped reading.
bool WriteOrReport(int fd, std::string_view text) {
    if (WriteAllBytes(fd, text.data(), text.size(), -1)) return true;
    const int error = errno;
    if (error != EPIPE && fd == STDOUT_FILENO) {
        const std::string message =
            std::string("cellarithmics: standard output: ") + std::strerror(error) + "\n";
        WriteOrReport(STDERR_FILENO, message);
    }
    return false;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine command;
    std::string firstOption;
    std::string solveOnly;  // the first option given that only --solve takes
    // The first of --puzzle and --controls, which shape the interactive program.
    std::string firstWatchOption;
    // getopt_long keeps its place in the C library; 0 starts it afresh, so that every call
    // reads its command line from the start.
    optind = 0;
    opterr = 0;
    for (;;) {
        int longIndex = -1;
        // The leading ':' tells a missing argument (':') apart from an unknown option ('?').
        const int answer = ::getopt_long(argc, argv, ":hj:", LONG_OPTIONS.data(), &longIndex);
        if (answer == -1) break;
        if (answer == PUZZLE_OPTION || answer == CONTROLS_OPTION) {
            const std::string name = OptionName(answer, longIndex);
            if (command.action != CommandAction::Interactive) {
                return Mistake(Quoted(name) + " cannot be combined with " + Quoted(firstOption));
            }
            if (firstWatchOption.empty()) firstWatchOption = name;
            // Given twice, the last PUZZLE counts, as GNU programs take the last value.
            if (answer == PUZZLE_OPTION) command.puzzle = optarg;
            if (answer == CONTROLS_OPTION) command.controls = true;
            continue;
        }
        CommandAction action = CommandAction::Mistake;
        switch (answer) {
            case 'h':
                action = CommandAction::Help;
                break;
            case VERSION_OPTION:
                action = CommandAction::Version;
                break;
            case SOLVE_OPTION:
                action = CommandAction::Solve;
                break;
            case 'j':
            case UNIQUE_OPTION: {
                const std::string name = OptionName(answer, longIndex);
                if (answer == 'j' && !ReadJobs(optarg, command.jobs)) {
                    return Mistake(Quoted(name) + " takes a whole number from 1 to " +
                                   std::to_string(MAX_SOLVE_JOBS) + ", not " + Quoted(optarg));
                }
                if (answer == UNIQUE_OPTION) command.unique = true;
                if (solveOnly.empty()) solveOnly = name;
                continue;
            }
            case ':': {
                // A long option's element is behind optind by then, as written.
                const std::string_view written = argv[optind - 1];
                const std::string name =
                    written.starts_with("--") ? LongOptionName(optopt) : ShortOptionName(optopt);
                return Mistake("option " + Quoted(name) + " needs an argument");
            }
            default: {
                // An option that was given an argument it does not take answers with the
                // option's own code; an unknown long option with 0; an unknown short one with
                // its letter. A long option's element is behind optind by then.
                const std::string longName = LongOptionName(optopt);
                if (!longName.empty()) {
                    return Mistake("option " + Quoted(longName) + " takes no argument");
                }
                if (optopt == 0) return Mistake("unknown option " + Quoted(argv[optind - 1]));
                return Mistake("unknown option " + Quoted(ShortOptionName(optopt)));
            }
        }
        const std::string name = OptionName(answer, longIndex);
        if (!firstWatchOption.empty()) {
            return Mistake(Quoted(name) + " cannot be combined with " + Quoted(firstWatchOption));
        }
        if (command.action != CommandAction::Interactive && command.action != action) {
            return Mistake(Quoted(name) + " cannot be combined with " + Quoted(firstOption));
        }
        if (command.action == CommandAction::Interactive) firstOption = name;
        command.action = action;
    }
    if (!solveOnly.empty() && command.action != CommandAction::Solve) {
        return Mistake(Quoted(solveOnly) + " goes only with '--solve'");
    }
    for (int index = optind; index < argc; ++index) {
        if (command.action != CommandAction::Solve) {
            return Mistake("unexpected argument " + Quoted(argv[index]));
        }
        command.files.emplace_back(argv[index]);
    }
    return command;
}

std::string_view UsageText() { return USAGE_TEXT; }

std::string_view VersionText() { return VERSION_TEXT; }

int RunCommand(const CommandLine& command) {
    switch (command.action) {
        case CommandAction::Help:
            return WriteOrReport(STDOUT_FILENO, UsageText()) ? 0 : 2;
        case CommandAction::Version:
            return WriteOrReport(STDOUT_FILENO, VersionText()) ? 0 : 2;
        case CommandAction::Solve:
            return RunSolveCommand(command.files, {command.jobs, command.unique});
        case CommandAction::Mistake:
            break;
        case CommandAction::Interactive:
            return 0;
    }
    WriteOrReport(STDERR_FILENO, command.mistake + "\n" + std::string(TRY_HELP_LINE) + "\n");
    return 2;
}
