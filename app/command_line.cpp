#include "app/command_line.h"

#include <getopt.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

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
constexpr int FORMAT_OPTION = 261;
constexpr int COUNT_OPTION = 262;

constexpr std::array<option, 10> LONG_OPTIONS = {{
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, VERSION_OPTION},
    {"solve", no_argument, nullptr, SOLVE_OPTION},
    {"jobs", required_argument, nullptr, 'j'},
    {"unique", no_argument, nullptr, UNIQUE_OPTION},
    {"puzzle", required_argument, nullptr, PUZZLE_OPTION},
    {"controls", no_argument, nullptr, CONTROLS_OPTION},
    {"format", required_argument, nullptr, FORMAT_OPTION},
    {"count", optional_argument, nullptr, COUNT_OPTION},
    {nullptr, 0, nullptr, 0},
}};

constexpr std::string_view USAGE_TEXT =
    "Usage: cellarithmics [--puzzle PUZZLE] [--controls]\n"
    "  or:  cellarithmics --solve [--jobs N] [--unique] [--count[=LIMIT]]\n"
    "                     [--format FORMAT] [FILE...]\n"
    "  or:  cellarithmics -h | --help | --version\n"
    "Solves 9x9 Sudoku puzzles. Without --solve the interactive program starts on the\n"
    "terminal: pick or type in a puzzle and watch the backtracking search fill it.\n"
    "\n"
    "  --puzzle PUZZLE    watch PUZZLE: a puzzle line, FILE (its first puzzle) or\n"
    "                     FILE:N (its N-th puzzle); each run starts at the speed\n"
    "                     question\n"
    "  --controls         keys steer the search in fast and slow mode: space pauses\n"
    "                     and goes on, n takes one step and b steps back one while\n"
    "                     paused, + and - change the pace, x ends; the working cell\n"
    "                     shows reversed and cells emptied on the way back on red;\n"
    "                     a status row counts placements and backtracks and, on 80\n"
    "                     columns, a panel shows the search's steps, why and path\n"

    "  --solve [FILE...]  solve the puzzles of each FILE, lines or grids, without a\n"
    "                     terminal; standard input when there is no FILE or FILE is -\n"
    "  -j, --jobs N       with --solve: solve on N threads, 1 to 256 (default: one\n"
    "                     for each online processor); the same output for any N\n"
    "      --unique       with --solve: end each solution with ' unique' when it is\n"
    "                     the only one, ' multiple' when there are more\n"
    "      --count[=LIMIT]  with --solve: also the number of solutions, counted up\n"
    "                     to LIMIT (default 1000) and then written LIMIT+\n"
    "      --format FORMAT  with --solve: line (the default), grid (nine rows with\n"
    "                     box rules), json (JSON Lines) or csv (a header, RFC 4180)\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "A puzzle line has 81 cells in reading order, 1-9 a given, 0 . _ or * a blank,\n"
    "blanks before them and any text after them and a blank, given back with the\n"
    "answer. A grid is nine rows of nine cells, with | + - = : and blanks between\n"
    "them and rule lines between rows. Blank lines and lines starting with # or %\n"
    "are skipped. Each puzzle gets one answer: the 81 digits of the first solution\n"
    "in reading order (the one the search reaches first), 'unsolvable', or\n"
    "'invalid' with FILE:LINE: and the fault on standard error.\n"
    "\n"
    "Exit status: 0 every puzzle solved; 1 some puzzle has no solution; 2 an invalid\n"
    "line, a FILE that could not be read, a PUZZLE that is no puzzle, or a command\n"
    "line that is not taken. The interactive program ends with 0, or with 1 when\n"
    "there is no terminal.\n"
    "\n"
    "The manual page, man 6 cellarithmics, tells the keys and more.\n";

// The version line, then the licence that LICENSE at the top of the source tree grants.
constexpr std::string_view VERSION_TEXT =
    "cellarithmics " CELLARITHMICS_VERSION
    "\n"
    "Copyright 2026 Cellarithmics developers; MIT licence (Expat), with no warranty.\n";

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

// Reads `text` as the FORMAT of --format.
std::optional<OutputFormat> ReadFormat(std::string_view text) {
    if (text == "line") return OutputFormat::Line;
    if (text == "grid") return OutputFormat::Grid;
    if (text == "json") return OutputFormat::Json;
    if (text == "csv") return OutputFormat::Csv;
    return std::nullopt;
}

// Reads `text` as the LIMIT of --count: a whole number from 1 to MAX_COUNT_LIMIT.
bool ReadCountLimit(std::string_view text, std::int64_t& limit) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (value < 1 || value > MAX_COUNT_LIMIT) return false;
    limit = value;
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

// What has been read of a command line so far, and what its later options are checked against.
struct OptionsRead {
    CommandLine command;
    std::string firstOption;       // the first of --help, --version and --solve, as given
    std::string solveOnly;         // the first option given that only --solve takes
    std::string firstWatchOption;  // the first of --puzzle and --controls, which shape the
                                   // interactive program
};

// Takes --puzzle or --controls, named `name`; the mistake when --help, --version or --solve
// came before.
std::optional<std::string> TakeWatchOption(OptionsRead& read, int answer, const std::string& name) {
    if (read.command.action != CommandAction::Interactive) {
        return Quoted(name) + " cannot be combined with " + Quoted(read.firstOption);
    }
    if (read.firstWatchOption.empty()) read.firstWatchOption = name;
    // Given twice, the last PUZZLE counts, as GNU programs take the last value.
    if (answer == PUZZLE_OPTION) read.command.puzzle = optarg;
    if (answer == CONTROLS_OPTION) read.command.controls = true;
    return std::nullopt;
}

// Takes --jobs N, --unique, --format FORMAT or --count[=LIMIT], which go only with --solve
// (checked once every option is read); the mistake when the value is not one they take.
std::optional<std::string> TakeSolveOption(OptionsRead& read, int answer, const std::string& name) {
    if (answer == 'j' && !ReadJobs(optarg, read.command.jobs)) {
        return Quoted(name) + " takes a whole number from 1 to " + std::to_string(MAX_SOLVE_JOBS) +
               ", not " + Quoted(optarg);
    }
    if (answer == UNIQUE_OPTION) read.command.unique = true;
    if (answer == FORMAT_OPTION) {
        const std::optional<OutputFormat> format = ReadFormat(optarg);
        if (!format) {
            return Quoted(name) + " takes line, grid, json or csv, not " + Quoted(optarg);
        }
        read.command.format = *format;
    }
    if (answer == COUNT_OPTION) {
        read.command.countLimit = DEFAULT_COUNT_LIMIT;
        if (optarg != nullptr && !ReadCountLimit(optarg, read.command.countLimit)) {
            return Quoted(name) + " takes a whole number from 1 to " +
                   std::to_string(MAX_COUNT_LIMIT) + ", not " + Quoted(optarg);
        }
    }
    if (read.solveOnly.empty()) read.solveOnly = name;
    return std::nullopt;
}

// Takes --help, --version or --solve, named `name`, as the command's action; the mistake when
// it comes with --puzzle or --controls, or with another of the three.
std::optional<std::string> TakeAction(OptionsRead& read, CommandAction action,
                                      const std::string& name) {
    if (!read.firstWatchOption.empty()) {
        return Quoted(name) + " cannot be combined with " + Quoted(read.firstWatchOption);
    }
    if (read.command.action != CommandAction::Interactive && read.command.action != action) {
        return Quoted(name) + " cannot be combined with " + Quoted(read.firstOption);
    }
    if (read.command.action == CommandAction::Interactive) read.firstOption = name;
    read.command.action = action;
    return std::nullopt;
}

// The mistake that getopt_long's refusal `answer` stands for: ':' an option without the
// argument it needs, else an argument given to an option that takes none, or an unknown option.
std::string RefusedOption(int answer, char** argv) {
    // A long option's element is behind optind by then, as written.
    const std::string_view written = argv[optind - 1];
    if (answer == ':') {
        const std::string name =
            written.starts_with("--") ? LongOptionName(optopt) : ShortOptionName(optopt);
        return "option " + Quoted(name) + " needs an argument";
    }
    // An option that was given an argument it does not take answers with the option's own
    // code; an unknown long option with 0; an unknown short one with its letter.
    const std::string longName = LongOptionName(optopt);
    if (!longName.empty()) return "option " + Quoted(longName) + " takes no argument";
    if (optopt == 0) return "unknown option " + Quoted(written);
    return "unknown option " + Quoted(ShortOptionName(optopt));
}

// Takes the option that getopt_long answered with `answer` (and `longIndex` for a long one):
// the mistake it makes, or none.
std::optional<std::string> TakeOption(OptionsRead& read, int answer, int longIndex, char** argv) {
    switch (answer) {
        case PUZZLE_OPTION:
        case CONTROLS_OPTION:
            return TakeWatchOption(read, answer, OptionName(answer, longIndex));
        case 'j':
        case UNIQUE_OPTION:
        case FORMAT_OPTION:
        case COUNT_OPTION:
            return TakeSolveOption(read, answer, OptionName(answer, longIndex));
        case 'h':
            return TakeAction(read, CommandAction::Help, OptionName(answer, longIndex));
        case VERSION_OPTION:
            return TakeAction(read, CommandAction::Version, OptionName(answer, longIndex));
        case SOLVE_OPTION:
            return TakeAction(read, CommandAction::Solve, OptionName(answer, longIndex));
        default:
            return RefusedOption(answer, argv);
    }
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    OptionsRead read;
    // getopt_long keeps its place in the C library; 0 starts it afresh, so that every call
    // reads its command line from the start.
    optind = 0;
    opterr = 0;
    for (;;) {
        int longIndex = -1;
        // The leading ':' tells a missing argument (':') apart from an unknown option ('?').
        const int answer = ::getopt_long(argc, argv, ":hj:", LONG_OPTIONS.data(), &longIndex);
        if (answer == -1) break;
        if (std::optional<std::string> mistake = TakeOption(read, answer, longIndex, argv)) {
            return Mistake(std::move(*mistake));
        }
    }
    if (!read.solveOnly.empty() && read.command.action != CommandAction::Solve) {
        return Mistake(Quoted(read.solveOnly) + " goes only with '--solve'");
    }
    for (int index = optind; index < argc; ++index) {
        if (read.command.action != CommandAction::Solve) {
            return Mistake("unexpected argument " + Quoted(argv[index]));
        }
        read.command.files.emplace_back(argv[index]);
    }
    return read.command;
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
            return RunSolveCommand(
                command.files, {command.jobs, command.unique, command.format, command.countLimit});
        case CommandAction::Mistake:
            break;
        case CommandAction::Interactive:
            return 0;
    }
    WriteOrReport(STDERR_FILENO, command.mistake + "\n" + std::string(TRY_HELP_LINE) + "\n");
    return 2;
}
