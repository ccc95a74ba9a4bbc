#include "app/command_line.h"

#include <getopt.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "app/fd_streams.h"
#include "app/generate_command.h"
#include "app/quoted_text.h"
#include "app/solve_command.h"

namespace {

// getopt_long's answers for the options that have no short form.
constexpr int VERSION_OPTION = 256;
constexpr int SOLVE_OPTION = 257;
constexpr int UNIQUE_OPTION = 258;
constexpr int PUZZLE_OPTION = 259;
constexpr int CONTROLS_OPTION = 260;
constexpr int FORMAT_OPTION = 261;
constexpr int COUNT_OPTION = 262;
constexpr int GENERATE_OPTION = 263;
constexpr int SEED_OPTION = 264;
constexpr int SYMMETRIC_OPTION = 265;
constexpr int GRADE_OPTION = 266;

constexpr std::array<option, 14> LONG_OPTIONS = {{
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, VERSION_OPTION},
    {"solve", no_argument, nullptr, SOLVE_OPTION},
    {"jobs", required_argument, nullptr, 'j'},
    {"unique", no_argument, nullptr, UNIQUE_OPTION},
    {"puzzle", required_argument, nullptr, PUZZLE_OPTION},
    {"controls", no_argument, nullptr, CONTROLS_OPTION},
    {"format", required_argument, nullptr, FORMAT_OPTION},
    {"count", optional_argument, nullptr, COUNT_OPTION},
    {"generate", required_argument, nullptr, GENERATE_OPTION},
    {"seed", required_argument, nullptr, SEED_OPTION},
    {"symmetric", no_argument, nullptr, SYMMETRIC_OPTION},
    {"grade", optional_argument, nullptr, GRADE_OPTION},
    {nullptr, 0, nullptr, 0},
}};

constexpr std::string_view USAGE_TEXT =
    "Usage: cellarithmics [--puzzle PUZZLE] [--controls]\n"
    "  or:  cellarithmics --solve [--jobs N] [--unique] [--count[=LIMIT]]\n"
    "                     [--grade] [--format FORMAT] [FILE...]\n"
    "  or:  cellarithmics --generate N [--seed S] [--symmetric] [--grade GRADE]\n"
    "                     [--jobs N]\n"
    "  or:  cellarithmics -h | --help | --version\n"
    "Solves and makes 9x9 Sudoku puzzles. Without --solve or --generate the\n"
    "interactive program starts on the terminal: pick or type in a puzzle and watch\n"
    "the backtracking search fill it.\n"

    "\n"
    "  --puzzle PUZZLE    watch PUZZLE: a puzzle line, FILE (its first puzzle),\n"
    "                     FILE:N (its N-th puzzle), or new (new:GRADE) for a new\n"
    "                     puzzle (of GRADE) each run; each run starts at the speed\n"
    "                     question\n"
    "  --controls         keys steer the search in fast and slow mode: space pauses\n"
    "                     and goes on, n takes one step and b steps back one while\n"
    "                     paused, + and - change the pace, x ends; the working cell\n"
    "                     shows reversed and cells emptied on the way back on red;\n"
    "                     a status row counts placements and backtracks and, on 80\n"
    "                     columns, a panel shows the search's steps, why and path\n"

    "  --solve [FILE...]  solve the puzzles of each FILE, lines or grids, without a\n"
    "                     terminal; standard input when there is no FILE or FILE is -\n"
    "  -j, --jobs N       with --solve or --generate: N threads, 1 to 256 (default:\n"
    "                     one for each online processor); the same output for any N\n"
    "      --unique       with --solve: end each solution with ' unique' when it is\n"
    "                     the only one, ' multiple' when there are more\n"
    "      --count[=LIMIT]  with --solve: also the number of solutions, counted up\n"
    "                     to LIMIT (default 1000) and then written LIMIT+\n"
    "      --format FORMAT  with --solve: line (the default), grid (nine rows with\n"
    "                     box rules), json (JSON Lines) or csv (a header, RFC 4180)\n"
    "      --grade        with --solve: also how hard each puzzle is for a person:\n"
    "                     easy (singles), medium (locked candidates), hard (pairs to\n"
    "                     quads), expert (X-wing to jellyfish), guess, or multiple\n"
    "  --generate N       write N new puzzles, one line each: one solution, and no\n"
    "                     given can go (about 15,000 a second on one core)\n"
    "      --seed S       with --generate: the same S, the same puzzles (0 to\n"
    "                     18446744073709551615; default: drawn at random)\n"
    "      --symmetric    with --generate: givens symmetric under a half turn; no\n"
    "                     pair of them can go\n"
    "      --grade GRADE  with --generate: only puzzles of GRADE (easy, medium,\n"
    "                     hard, expert or guess)\n"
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

// Reads `text` as a whole number from 1 to `most` and nothing else: the LIMIT of --count, the
// N of --generate.
bool ReadCount(std::string_view text, std::int64_t most, std::int64_t& count) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (value < 1 || value > most) return false;
    count = value;
    return true;
}

// Reads `text` as the S of --seed: a whole number from 0 to 2^64 - 1 and nothing else.
std::optional<std::uint64_t> ReadSeed(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

constexpr std::string_view GRADE_NAMES_TEXT = "easy, medium, hard, expert or guess";

CommandLine Mistake(std::string line) {
    CommandLine command;
    command.action = CommandAction::Mistake;
    command.mistake = "cellarithmics: " + std::move(line);
    return command;
}

// What has been read of a command line so far, and what its later options are checked against.
struct OptionsRead {
    CommandLine command;
    std::string firstOption;   // the first of --help, --version, --solve and --generate
    std::string solveOnly;     // the first option given that only --solve takes
    std::string generateOnly;  // the first option given that only --generate takes
    std::string eitherBatch;   // the first option given that --solve and --generate take
    std::string gradeName;     // --grade as given, when it was
    std::optional<std::string> gradeValue;  // the GRADE of --grade=GRADE, as given
    // The word that followed a --grade without '=', the GRADE when --generate takes it.
    const char* wordAfterGrade = nullptr;
    std::string firstWatchOption;  // the first of --puzzle and --controls, which shape the
                                   // interactive program
};

// What the operand `operand`, given without an option that takes it, may have been meant for:
// "; did you mean --solve mine.txt or --puzzle mine.txt?", written as words to type. Nothing
// when --help, --version, --puzzle or --controls came with it, which no operand goes with.
std::string OperandHint(const OptionsRead& read, std::string_view operand) {
    if (read.command.action != CommandAction::Interactive || !read.firstWatchOption.empty()) {
        return "";
    }
    // "-" is standard input, which gives --puzzle its keys.
    if (operand == "-") return "; did you mean --solve -?";
    const std::string word = ShellWord(operand);
    // After --solve a FILE that starts like an option needs "--"; --puzzle takes whatever follows.
    const std::string solve = operand.starts_with('-') ? "--solve -- " : "--solve ";
    return "; did you mean " + solve + word + " or --puzzle " + word + "?";
}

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
        if (optarg != nullptr && !ReadCount(optarg, MAX_COUNT_LIMIT, read.command.countLimit)) {
            return Quoted(name) + " takes a whole number from 1 to " +
                   std::to_string(MAX_COUNT_LIMIT) + ", not " + Quoted(optarg);
        }
    }
    std::string& first = answer == 'j' ? read.eitherBatch : read.solveOnly;
    if (first.empty()) first = name;
    return std::nullopt;
}

// Takes --seed S or --symmetric, which go only with --generate, or --grade[=GRADE], which goes
// with --solve and --generate (both checked once every option is read); the mistake when the
// value is not one they take.
std::optional<std::string> TakeGenerateOption(OptionsRead& read, int answer,
                                              const std::string& name, int argc, char** argv) {
    if (answer == SEED_OPTION) {
        read.command.seed = ReadSeed(optarg);
        if (!read.command.seed) {
            return Quoted(name) + " takes a whole number from 0 to 18446744073709551615, not " +
                   Quoted(optarg);
        }
    }
    if (answer == SYMMETRIC_OPTION) read.command.symmetric = true;
    if (answer == GRADE_OPTION) {
        read.gradeName = name;
        read.gradeValue = optarg != nullptr ? std::optional<std::string>(optarg) : std::nullopt;
        // getopt_long leaves optind at the word after the option, as written.
        const bool wordFollows = optarg == nullptr && optind < argc &&
                                 (argv[optind][0] != '-' || argv[optind][1] == '\0');
        read.wordAfterGrade = wordFollows ? argv[optind] : nullptr;
        if (read.eitherBatch.empty()) read.eitherBatch = name;
        return std::nullopt;
    }
    if (read.generateOnly.empty()) read.generateOnly = name;
    return std::nullopt;
}

// Takes --help, --version, --solve or --generate, named `name`, as the command's action; the
// mistake when it comes with --puzzle or --controls, or with another of the four.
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
std::optional<std::string> TakeOption(OptionsRead& read, int answer, int longIndex, int argc,
                                      char** argv) {
    switch (answer) {
        case PUZZLE_OPTION:
        case CONTROLS_OPTION:
            return TakeWatchOption(read, answer, OptionName(answer, longIndex));
        case 'j':
        case UNIQUE_OPTION:
        case FORMAT_OPTION:
        case COUNT_OPTION:
            return TakeSolveOption(read, answer, OptionName(answer, longIndex));
        case SEED_OPTION:
        case SYMMETRIC_OPTION:
        case GRADE_OPTION:
            return TakeGenerateOption(read, answer, OptionName(answer, longIndex), argc, argv);
        case GENERATE_OPTION:
            if (!ReadCount(optarg, MAX_GENERATE_COUNT, read.command.generateCount)) {
                return Quoted(OptionName(answer, longIndex)) + " takes a whole number from 1 to " +
                       std::to_string(MAX_GENERATE_COUNT) + ", not " + Quoted(optarg);
            }
            return TakeAction(read, CommandAction::Generate, OptionName(answer, longIndex));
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

// Settles what --grade asks once the action is known: with --solve, a grade for each answer;
// with --generate, the GRADE of --grade=GRADE or of the word after --grade, which `word` then
// names so that it is not taken as an operand. The mistake when that does not fit.
std::optional<std::string> TakeGrade(OptionsRead& read, const char*& word) {
    if (read.command.action == CommandAction::Solve) {
        if (read.gradeValue) {
            return Quoted(read.gradeName) + " takes no GRADE with '--solve', not " +
                   Quoted(*read.gradeValue);
        }
        read.command.grade = true;
        return std::nullopt;
    }
    const std::optional<std::string> given =
        read.gradeValue
            ? read.gradeValue
            : (read.wordAfterGrade != nullptr ? std::optional<std::string>(read.wordAfterGrade)
                                              : std::nullopt);
    if (!given) {
        return Quoted(read.gradeName) +
               " with '--generate' needs a GRADE: " + std::string(GRADE_NAMES_TEXT);
    }
    read.command.generateGrade = ReadGradeName(*given);
    if (!read.command.generateGrade) {
        return Quoted(read.gradeName) + " takes " + std::string(GRADE_NAMES_TEXT) + ", not " +
               Quoted(*given);
    }
    if (!read.gradeValue) word = read.wordAfterGrade;
    return std::nullopt;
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
        if (std::optional<std::string> mistake = TakeOption(read, answer, longIndex, argc, argv)) {
            return Mistake(std::move(*mistake));
        }
    }
    const CommandAction action = read.command.action;
    if (!read.solveOnly.empty() && action != CommandAction::Solve) {
        return Mistake(Quoted(read.solveOnly) + " goes only with '--solve'");
    }
    if (!read.generateOnly.empty() && action != CommandAction::Generate) {
        return Mistake(Quoted(read.generateOnly) + " goes only with '--generate'");
    }
    if (!read.eitherBatch.empty() && action != CommandAction::Solve &&
        action != CommandAction::Generate) {
        return Mistake(Quoted(read.eitherBatch) + " goes only with '--solve' or '--generate'");
    }
    const char* gradeWord = nullptr;
    if (!read.gradeName.empty()) {
        if (std::optional<std::string> mistake = TakeGrade(read, gradeWord)) {
            return Mistake(std::move(*mistake));
        }
    }
    for (int index = optind; index < argc; ++index) {
        if (argv[index] == gradeWord) continue;
        if (action != CommandAction::Solve) {
            return Mistake("unexpected argument " + Quoted(argv[index]) +
                           OperandHint(read, argv[index]));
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
            return RunSolveCommand(command.files, {command.jobs, command.unique, command.format,
                                                   command.countLimit, command.grade});
        case CommandAction::Generate:
            return RunGenerateCommand({command.generateCount, command.seed, command.symmetric,
                                       command.generateGrade, command.jobs});
        case CommandAction::Mistake:
            break;
        case CommandAction::Interactive:
            return 0;
    }
    WriteOrReport(STDERR_FILENO, command.mistake + "\n" + std::string(TRY_HELP_LINE) + "\n");
    return 2;
}
