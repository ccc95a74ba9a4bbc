/*
 * Turns the climb tool's argument list into a ClimbOptions. ParseClimbOptions lets getopt_long
 * match each argument against a table of long names, and the code it returns tells TakeValue which
 * field to fill and which range to hold it to. The first mistake ends the parse with a message,
 * and fields read before it keep their new values. The default number of starts depends on other
 * options, so it is settled after the loop. getopt_long keeps its place in global variables, so
 * two threads must not parse at once.
 */
#include "climb_options.h"

#include <getopt.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

// The defaults named here are plain text, repeated from the initialisers of ClimbOptions and the
// end of ParseClimbOptions; a change there must be made here too.
const char* const CLIMB_USAGE =
    "Usage: cellarithmics_climb [options]\n"
    "Hill-climbs boards that cost the exact solver most, and prints the worst it found.\n"
    "  --seed N             seed of the random starts and moves (default 1)\n"
    "  --starts N           climbs to run, 0 for no limit (default: each board of --from\n"
    "                       once, else no limit with --seconds, else 16)\n"
    "  --steps N            moves tried in each climb (default 1000)\n"
    "  --seconds S          time for the whole run; it stops when spent (default none)\n"
    "  --objective NAME     time, steps, queries or mixed: what the climb makes greater\n"
    "                       (default time; mixed adds each field over a random board's)\n"
    "  --out FILE           append the worst boards to FILE instead of printing them\n"
    "  --top K              how many of the worst distinct boards to keep (default 10)\n"
    "  --from FILE          start from the boards of FILE instead of random ones\n"
    "  --jobs N             climbs run side by side in threads (default 1)\n"
    "  --seeded             start from boards made from those of --from: a board with no\n"
    "                       solution with a given moved to row 1, any other renamed so\n"
    "                       that its solution's first row reads 9 to 1, givens taken away\n"
    "  --elite N            the N costliest boards so far, of every job, a start goes on\n"
    "                       from every other time once there are some; 0 for none\n"
    "                       (default 16; none with --steps 0, which only measures)\n"
    "  --temperature T      early acceptance of a move that costs less, on the log of the\n"
    "                       cost, 0 for none (default 0.1)\n"
    "  --repeats N          solves of a board whose shortest time counts (default 3)\n"
    "  --help               this text\n";

namespace {

// Numbered from 256, above every character, so that no option's code can equal the ':' or '?' by
// which getopt_long reports a mistake.
enum OptionCode : int {
    SEED = 256,
    STARTS,
    STEPS,
    SECONDS,
    OBJECTIVE,
    OUT,
    TOP,
    FROM,
    JOBS,
    TEMPERATURE,
    REPEATS,
    SEEDED,
    ELITE,
    HELP,
};

// getopt_long is given no length: it stops at the entry of zeros, which must stay last. A new
// option also needs a case in TakeValue.
const std::array<option, 15> LONG_OPTIONS = {{
    {"seed", required_argument, nullptr, SEED},
    {"starts", required_argument, nullptr, STARTS},
    {"steps", required_argument, nullptr, STEPS},
    {"seconds", required_argument, nullptr, SECONDS},
    {"objective", required_argument, nullptr, OBJECTIVE},
    {"out", required_argument, nullptr, OUT},
    {"top", required_argument, nullptr, TOP},
    {"from", required_argument, nullptr, FROM},
    {"jobs", required_argument, nullptr, JOBS},
    {"temperature", required_argument, nullptr, TEMPERATURE},
    {"repeats", required_argument, nullptr, REPEATS},
    {"seeded", no_argument, nullptr, SEEDED},
    {"elite", required_argument, nullptr, ELITE},
    {"help", no_argument, nullptr, HELP},
    {nullptr, 0, nullptr, 0},
}};

// A whole number from `lowest` to `highest`, written in full and nothing after it.
bool ReadWhole(const char* text, std::int64_t lowest, std::int64_t highest, std::int64_t& value) {
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good number. `end` catches the rest: it stays at `text` when there are no digits, and stops
    // at the 'e' of "1e3", which is refused. `value` is written only on success.
    errno = 0;
    char* end = nullptr;
    const long long read = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || read < lowest || read > highest) return false;
    value = read;
    return true;
}

// A finite number, zero or more, with nothing after it: "0.5" and "1e3" pass, while "-1", "5s",
// "inf" and "nan" are refused.
bool ReadNumber(const char* text, double& value) {
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || !std::isfinite(read) || read < 0) return false;
    value = read;
    return true;
}

// Takes the value of the option `code`; false when it is not one the option takes.
bool TakeValue(int code, const char* text, ClimbOptions& options) {
    constexpr std::int64_t MOST = std::numeric_limits<std::int64_t>::max();
    std::int64_t whole = 0;
    switch (code) {
        case SEED:
            // Read through the signed `whole`, so the largest seed is that of a signed 64-bit
            // number.
            if (!ReadWhole(text, 0, MOST, whole)) return false;
            options.seed = static_cast<std::uint64_t>(whole);
            return true;
        case STARTS:
            return ReadWhole(text, 0, MOST, options.starts);
        case STEPS:
            return ReadWhole(text, 0, MOST, options.steps);
        case SECONDS:
            return ReadNumber(text, options.seconds);
        case OBJECTIVE: {
            const std::optional<ClimbObjective> objective = ParseObjective(text);
            if (objective) options.objective = *objective;
            return objective.has_value();
        }
        case OUT:
            options.out = text;
            // An empty name is refused because an empty `out` already means stdout.
            return !options.out.empty();
        case TOP:
            return ReadWhole(text, 1, 1'000'000, options.top);
        case FROM:
            options.from = text;
            return !options.from.empty();
        case JOBS:
            // The upper bound keeps the number well inside 32 bits, so the cast below loses
            // nothing.
            if (!ReadWhole(text, 1, 1024, whole)) return false;
            options.jobs = static_cast<std::int32_t>(whole);
            return true;
        case TEMPERATURE:
            return ReadNumber(text, options.temperature);
        case REPEATS:
            if (!ReadWhole(text, 1, 1000, whole)) return false;
            options.repeats = static_cast<std::int32_t>(whole);
            return true;
        case SEEDED:
            // `text` is null here, as the option takes no value.
            options.seeded = true;
            return true;
        case ELITE:
            return ReadWhole(text, 0, 1'000'000, options.elite);
        default:
            return false;
    }
}

}  // namespace

bool ParseClimbOptions(int argc, char** argv, ClimbOptions& options, std::string& error) {
    // Zero rather than 1 makes glibc start its scan afresh, so that a second parse in one process
    // works.
    optind = 0;
    opterr = 0;
    for (;;) {
        int longIndex = -1;
        // The leading ':' makes a missing value come back as ':' instead of '?', which keeps the
        // two messages apart.
        const int code = ::getopt_long(argc, argv, ":", LONG_OPTIONS.data(), &longIndex);
        if (code == -1) break;
        // Returns before the rest is read and before `starts` gets its default, so a caller must
        // look at `help` first.
        if (code == HELP) {
            options.help = true;
            return true;
        }
        const char* name =
            longIndex >= 0 ? LONG_OPTIONS[static_cast<std::size_t>(longIndex)].name : nullptr;
        if (code == ':') {
            // A value can be missing only at the end of the arguments, so the element before
            // `optind` is the option itself.
            error = std::string("option ") + argv[optind - 1] + " needs a value";
            return false;
        }
        if (code == '?' || name == nullptr) {
            error = std::string("unknown option ") + argv[optind - 1];
            return false;
        }
        if (!TakeValue(code, optarg, options)) {
            // `optarg` is not null here: of the two options without a value, --help has returned
            // and --seeded cannot fail.
            error = std::string("--") + name + ": not a value it takes: " + optarg;
            return false;
        }
    }
    if (optind < argc) {
        error = std::string("not an option: ") + argv[optind];
        return false;
    }
    // A negative `starts` means that --starts was not given, since ReadWhole refuses negative
    // ones. With --from it stays -1 for the caller to settle.
    if (options.starts < 0 && options.from.empty()) options.starts = options.seconds > 0 ? 0 : 16;
    return true;
}
