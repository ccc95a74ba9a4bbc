// Taking the command line apart, and the usage text against the manual page.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of the tables behind TakesTheFormsOfTheUsage and NamesWhatItDoesNotTake. The rows fill
// it by position, so the order of the fields is part of every row. The last two fields have
// defaults, which lets a row stop after the mistake when it says nothing of threads or uniqueness.
struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;  // after the program's name
    CommandAction action;
    std::vector<std::string> files;
    // Empty in the rows that are accepted. The rows of mistakes leave the prefix out, and the
    // check puts it back.
    std::string mistake;  // after "cellarithmics: "
    // 0 stands for no --jobs given. The option itself takes nothing below 1, so 0 cannot be
    // mistaken for a value from the command line.
    std::int32_t jobs = 0;
    bool unique = false;
};

// Turns an action into text so that a failed EXPECT_STREQ prints, say, "Solve" against "Mistake"
// rather than bare enum values. A new action needs its own case here: two actions that both fell
// through to "?" would compare as equal.
const char* ActionName(CommandAction action) {
    switch (action) {
        case CommandAction::Interactive:
            return "Interactive";
        case CommandAction::Help:
            return "Help";
        case CommandAction::Version:
            return "Version";
        case CommandAction::Solve:
            return "Solve";
        case CommandAction::Generate:
            return "Generate";
        case CommandAction::Mistake:
            return "Mistake";
    }
    return "?";
}

// The mistake of --jobs written as `option` with the value `value`.
std::string JobsMistake(const std::string& option, const std::string& value) {
    // The bounds are spelled out here, apart from the parser. Changing them also means changing
    // the rows that sit on the edges: 256 is accepted, 0 and 257 are refused.
    return "'" + option + "' takes a whole number from 1 to 256, not '" + value + "'";
}

// Calls the parser the way main would, with the program's name in front of the arguments. {"-j",
// "3"} becomes an argc of 3 and an argv of four pointers, the last one null. The words live only
// until the return, so a CommandLine that kept pointers into argv would dangle by the time a test
// looks at it.
CommandLine Parse(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {"cellarithmics"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of `words`, so `words` must be complete before this loop
    // and must not grow after it. Another insertion could move the strings and leave argv pointing
    // at freed memory.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // C and C++ promise main a null pointer at argv[argc], and option parsers may rely on it. The
    // count passed on comes from `words`, not `argv`, so the null is not counted as an argument.
    argv.push_back(nullptr);
    return ParseCommandLine(static_cast<int>(words.size()), argv.data());
}

// Each row is parsed on its own and must give the action, files, jobs and uniqueness it lists,
// with no mistake. The rows also fix that the order of options does not matter: {"--jo", "2",
// "--solve"} gives 2 jobs although --solve comes after.
TEST(CommandLineTest, TakesTheFormsOfTheUsage) {
    using Action = CommandAction;
    // Operands keep the order they were typed in, even around options, and "-" counts as one of
    // them. In {"--solve", "-j", "2", "3"} the 2 belongs to -j and the 3 is a file. "008" is read
    // as decimal 8; read as octal it would be no number at all.
    const ParseCase cases[] = {
        // The interactive program
        {"no arguments", {}, Action::Interactive, {}, ""},
        {"only the end of options", {"--"}, Action::Interactive, {}, ""},
        // Texts
        {"--help", {"--help"}, Action::Help, {}, ""},
        {"-h", {"-h"}, Action::Help, {}, ""},
        {"--help shortened", {"--he"}, Action::Help, {}, ""},
        {"help asked twice", {"-h", "--help"}, Action::Help, {}, ""},
        {"--version", {"--version"}, Action::Version, {}, ""},
        {"--version shortened", {"--v"}, Action::Version, {}, ""},
        // Solving
        {"--solve alone", {"--solve"}, Action::Solve, {}, ""},
        {"files in their order",
         {"--solve", "b.txt", "-", "a.txt"},
         Action::Solve,
         {"b.txt", "-", "a.txt"},
         ""},
        {"files before and after --solve",
         {"a.txt", "--solve", "b.txt"},
         Action::Solve,
         {"a.txt", "b.txt"},
         ""},
        {"files named like options after --",
         {"--solve", "--", "--help", "-h"},
         Action::Solve,
         {"--help", "-h"},
         ""},
        {"--solve shortened", {"--sol", "x"}, Action::Solve, {"x"}, ""},
        {"--solve twice", {"--solve", "a", "--solve"}, Action::Solve, {"a"}, ""},
        // Threads and the uniqueness of solutions
        {"--jobs and its value apart", {"--solve", "--jobs", "4"}, Action::Solve, {}, "", 4},
        {"--jobs=N", {"--solve", "--jobs=12"}, Action::Solve, {}, "", 12},
        {"-j and its value apart", {"--solve", "-j", "3"}, Action::Solve, {}, "", 3},
        {"-j with its value joined", {"--solve", "-j3"}, Action::Solve, {}, "", 3},
        {"--jobs shortened", {"--jo", "2", "--solve"}, Action::Solve, {}, "", 2},
        {"the last --jobs counts", {"-j", "2", "--solve", "--jobs", "5"}, Action::Solve, {}, "", 5},
        {"the most jobs", {"--solve", "-j", "256"}, Action::Solve, {}, "", 256},
        {"leading zeros", {"--solve", "-j", "008"}, Action::Solve, {}, "", 8},
        {"a file after the value", {"--solve", "-j", "2", "3"}, Action::Solve, {"3"}, "", 2},
        {"--unique", {"--solve", "--unique"}, Action::Solve, {}, "", 0, true},
        {"--unique shortened among files",
         {"a.txt", "--un", "--solve", "b.txt"},
         Action::Solve,
         {"a.txt", "b.txt"},
         "",
         0,
         true},
        {"all together",
         {"--solve", "-j", "2", "--unique", "x"},
         Action::Solve,
         {"x"},
         "",
         2,
         true},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row's name in
    // the message tells which one failed.
    for (const ParseCase& c : cases) {
        const CommandLine command = Parse(c.arguments);
        EXPECT_STREQ(ActionName(command.action), ActionName(c.action)) << c.name;
        EXPECT_EQ(command.files, c.files) << c.name;
        EXPECT_EQ(command.mistake, "") << c.name;
        EXPECT_EQ(command.jobs, c.jobs) << c.name;
        EXPECT_EQ(command.unique, c.unique) << c.name;
    }
}

// Covers the options of the interactive program, for which the action must stay Interactive
// although options were given.
TEST(CommandLineTest, TakesThePuzzleAndTheControlsOfTheInteractiveProgram) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        // Optional, because an empty PUZZLE differs from none: "--puzzle=" must give an empty
        // string that is present, while "--controls" alone must give nullopt.
        std::optional<std::string> puzzle;
        bool controls;
    };
    // The word after --puzzle is taken as it stands, even if it looks like an option. {"--puzzle",
    // "--controls"} therefore gives the puzzle "--controls" and leaves the controls flag false.
    // When the option is repeated, the later value replaces the earlier one.
    const Case cases[] = {
        {"--puzzle PUZZLE", {"--puzzle", "p.txt"}, "p.txt", false},
        {"--puzzle=PUZZLE", {"--puzzle=p.txt:3"}, "p.txt:3", false},
        {"--puzzle shortened", {"--puz", "p.txt"}, "p.txt", false},
        {"an empty PUZZLE is a PUZZLE", {"--puzzle="}, "", false},
        {"a PUZZLE named like an option", {"--puzzle", "--controls"}, "--controls", false},
        {"--controls", {"--controls"}, std::nullopt, true},
        {"--controls shortened", {"--con"}, std::nullopt, true},
        {"both, in either order", {"--controls", "--puzzle", "x"}, "x", true},
        {"the last PUZZLE counts", {"--puzzle", "a", "--puzzle", "b"}, "b", false},
        {"--controls twice", {"--controls", "--controls"}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const CommandLine command = Parse(c.arguments);
        // The mistake goes into the message because a refused command line would fail here first,
        // and its text says why it was refused.
        EXPECT_STREQ(ActionName(command.action), "Interactive")
            << c.name << ": " << command.mistake;
        EXPECT_EQ(command.puzzle, c.puzzle) << c.name;
        EXPECT_EQ(command.controls, c.controls) << c.name;
    }
    // With no arguments at all, neither option may appear to be set.
    const CommandLine plain = Parse({});
    EXPECT_FALSE(plain.puzzle.has_value());
    EXPECT_FALSE(plain.controls);
}

// Holds both accepted and refused command lines in one table; the row's mistake decides which
// checks apply.
TEST(CommandLineTest, TakesTheFormatAndTheCountOfSolve) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        OutputFormat format;
        // 0 means that --count was not given. A bare --count gives 1000, and an explicit limit
        // runs from 1 to 1000000000, so a count that was asked for cannot look like none.
        std::int64_t countLimit;
        // The whole message, with the program's name in front, unlike the mistakes in the other
        // tables.
        std::string mistake;
    };
    // The limit of --count can be given only after an equals sign. In {"--solve", "--count", "7"}
    // the 7 is left as an operand and the limit is 1000. Names of formats must match in case, so
    // "JSON" is refused where "json" is taken.
    const Case cases[] = {
        {"neither", {"--solve"}, OutputFormat::Line, 0, ""},
        {"--format line", {"--solve", "--format", "line"}, OutputFormat::Line, 0, ""},
        {"--format=grid", {"--solve", "--format=grid"}, OutputFormat::Grid, 0, ""},
        {"--format json, shortened", {"--solve", "--fo", "json"}, OutputFormat::Json, 0, ""},
        {"--format csv, the last one counting",
         {"--solve", "--format", "json", "--format", "csv"},
         OutputFormat::Csv,
         0,
         ""},
        {"--count without a limit", {"--solve", "--count"}, OutputFormat::Line, 1000, ""},
        {"--count=LIMIT", {"--solve", "--count=25"}, OutputFormat::Line, 25, ""},
        {"--count with the largest limit",
         {"--solve", "--count=1000000000"},
         OutputFormat::Line,
         1000000000,
         ""},
        {"--count's value is no operand",
         {"--solve", "--count", "7"},
         OutputFormat::Line,
         1000,
         ""},
        {"a format it does not write",
         {"--solve", "--format", "xml"},
         OutputFormat::Line,
         0,
         "cellarithmics: '--format' takes line, grid, json or csv, not 'xml'"},
        {"a format in capitals",
         {"--solve", "--format=JSON"},
         OutputFormat::Line,
         0,
         "cellarithmics: '--format' takes line, grid, json or csv, not 'JSON'"},
        {"a limit of 0",
         {"--solve", "--count=0"},
         OutputFormat::Line,
         0,
         "cellarithmics: '--count' takes a whole number from 1 to 1000000000, not '0'"},
        {"a limit that is no number",
         {"--solve", "--count=many"},
         OutputFormat::Line,
         0,
         "cellarithmics: '--count' takes a whole number from 1 to 1000000000, not 'many'"},
        {"--format without --solve",
         {"--format", "json"},
         OutputFormat::Line,
         0,
         "cellarithmics: '--format' goes only with '--solve'"},
        {"--count without --solve",
         {"--count"},
         OutputFormat::Line,
         0,
         "cellarithmics: '--count' goes only with '--solve'"},
    };
    for (const Case& c : cases) {
        const CommandLine command = Parse(c.arguments);
        EXPECT_EQ(command.mistake, c.mistake) << c.name;
        // In a row with a mistake the format and the limit are only fillers, so they are not
        // compared.
        if (!c.mistake.empty()) continue;
        EXPECT_STREQ(ActionName(command.action), "Solve") << c.name;
        EXPECT_EQ(command.format, c.format) << c.name;
        EXPECT_EQ(command.countLimit, c.countLimit) << c.name;
    }
}

// The option --grade has two meanings, and this table holds them apart: beside --generate it takes
// a GRADE and fills generateGrade, beside --solve it is a plain switch that sets grade.
TEST(CommandLineTest, TakesWhatGenerateAndGradeAsk) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        CommandAction action;
        std::int64_t count;
        // Optional so that a seed of 0, which is valid, stays distinct from no seed. An empty pair
        // of braces in a row stands for no seed.
        std::optional<std::uint64_t> seed;
        bool symmetric;
        std::optional<Grade> generateGrade;
        std::int32_t jobs;
        bool grade;  // --solve's --grade
        std::vector<std::string> files;
    };
    using Action = CommandAction;
    // What follows --grade depends on the action, which may come later on the line. {"--grade",
    // "hard", "--generate", "2"} makes hard puzzles, but {"--solve", "--grade", "hard"} has a file
    // named hard. The largest seed, 18446744073709551615, is 2^64 - 1, the last value an unsigned
    // 64-bit number holds, hence the ULL suffix.
    const Case cases[] = {
        {"--generate N", {"--generate", "5"}, Action::Generate, 5, {}, false, {}, 0, false, {}},
        {"--generate=N, the largest",
         {"--generate=1000000000"},
         Action::Generate,
         1000000000,
         {},
         false,
         {},
         0,
         false,
         {}},
        {"all of generate's options",
         {"--generate", "3", "--seed", "18446744073709551615", "--symmetric", "--jobs", "4"},
         Action::Generate,
         3,
         18446744073709551615ULL,
         true,
         {},
         4,
         false,
         {}},
        {"--grade GRADE with --generate",
         {"--grade", "hard", "--generate", "2"},
         Action::Generate,
         2,
         {},
         false,
         Grade::HARD,
         0,
         false,
         {}},
        {"--grade=GRADE with --generate",
         {"--generate", "2", "--grade=guess"},
         Action::Generate,
         2,
         {},
         false,
         Grade::GUESS,
         0,
         false,
         {}},
        {"--seed 0",
         {"--generate", "1", "--seed=0"},
         Action::Generate,
         1,
         0,
         false,
         {},
         0,
         false,
         {}},
        {"--grade with --solve grades, the word after it a file",
         {"--solve", "--grade", "hard"},
         Action::Solve,
         0,
         {},
         false,
         {},
         0,
         true,
         {"hard"}},
    };
    // Every field is compared in every row, so an option that wrongly sets a field belonging to
    // another one is noticed too.
    for (const Case& c : cases) {
        const CommandLine command = Parse(c.arguments);
        EXPECT_EQ(command.mistake, "") << c.name;
        EXPECT_STREQ(ActionName(command.action), ActionName(c.action)) << c.name;
        EXPECT_EQ(command.generateCount, c.count) << c.name;
        EXPECT_EQ(command.seed, c.seed) << c.name;
        EXPECT_EQ(command.symmetric, c.symmetric) << c.name;
        EXPECT_EQ(command.generateGrade, c.generateGrade) << c.name;
        EXPECT_EQ(command.jobs, c.jobs) << c.name;
        EXPECT_EQ(command.grade, c.grade) << c.name;
        EXPECT_EQ(command.files, c.files) << c.name;
    }
}

// The refusals that belong to --generate, --grade and their companions. Only the text of the
// mistake is compared here, not the action.
TEST(CommandLineTest, NamesWhatGenerateAndGradeDoNotTake) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string mistake;  // after "cellarithmics: "
    };
    // A word that starts with a hyphen is not taken as the GRADE: {"--grade", "--generate", "1"}
    // reports a missing GRADE, not a bad one. When a GRADE is there, one word is used up, so in
    // "--grade easy more" only "more" is unexpected. The seed ending in 616 is one past the
    // largest, and must be refused rather than wrap round to 0.
    const Case cases[] = {
        {"--generate 0",
         {"--generate", "0"},
         "'--generate' takes a whole number from 1 to 1000000000, not '0'"},
        {"--generate with no number",
         {"--generate", "many"},
         "'--generate' takes a whole number from 1 to 1000000000, not 'many'"},
        {"a seed below 0",
         {"--generate", "1", "--seed", "-1"},
         "'--seed' takes a whole number from 0 to 18446744073709551615, not '-1'"},
        {"a seed past 2^64 - 1",
         {"--generate", "1", "--seed", "18446744073709551616"},
         "'--seed' takes a whole number from 0 to 18446744073709551615, not "
         "'18446744073709551616'"},
        {"an empty seed",
         {"--generate", "1", "--seed="},
         "'--seed' takes a whole number from 0 to 18446744073709551615, not ''"},
        {"a grade it does not know",
         {"--generate", "1", "--grade", "fiendish"},
         "'--grade' takes easy, medium, hard, expert or guess, not 'fiendish'"},
        {"multiple is an answer, not a grade to make",
         {"--generate", "1", "--grade=multiple"},
         "'--grade' takes easy, medium, hard, expert or guess, not 'multiple'"},
        {"--grade without its GRADE at the end",
         {"--generate", "1", "--grade"},
         "'--grade' with '--generate' needs a GRADE: easy, medium, hard, expert or guess"},
        {"--grade followed by an option",
         {"--grade", "--generate", "1"},
         "'--grade' with '--generate' needs a GRADE: easy, medium, hard, expert or guess"},
        {"an operand beside the grade",
         {"--generate", "1", "--grade", "easy", "more"},
         "unexpected argument 'more'"},
        {"an operand with --generate", {"--generate", "1", "x"}, "unexpected argument 'x'"},
        {"a GRADE with --solve",
         {"--solve", "--grade=easy"},
         "'--grade' takes no GRADE with '--solve', not 'easy'"},
        {"--seed with --solve", {"--solve", "--seed", "1"}, "'--seed' goes only with '--generate'"},
        {"--symmetric alone", {"--symmetric"}, "'--symmetric' goes only with '--generate'"},
        {"--grade alone", {"--grade"}, "'--grade' goes only with '--solve' or '--generate'"},
        {"--unique with --generate",
         {"--generate", "1", "--unique"},
         "'--unique' goes only with '--solve'"},
        {"--generate with --solve",
         {"--solve", "--generate", "1"},
         "'--generate' cannot be combined with '--solve'"},
        {"--generate with --puzzle",
         {"--puzzle", "1", "--generate", "1"},
         "'--generate' cannot be combined with '--puzzle'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(c.arguments).mistake, "cellarithmics: " + c.mistake) << c.name;
    }
}

// For each row the action must be Mistake, the message must match to the letter and no files may
// be left over.
TEST(CommandLineTest, NamesWhatItDoesNotTake) {
    using Action = CommandAction;
    // Messages name a shortened option in full ("--he=1" is reported as '--help') but keep the
    // choice between -j and --jobs. Suggestions are quoted for a shell: a quote inside a word
    // closes the quoting, is escaped and opens it again. Bytes outside printable ASCII are shown
    // as text, so 0x1B appears as the four characters \x1B. Values such as "+4", "4 " and "2.5"
    // are there because std::stoi would accept all three.
    const ParseCase cases[] = {
        // Options it does not know
        {"unknown long option", {"--bogus"}, Action::Mistake, {}, "unknown option '--bogus'"},
        {"unknown long option with a value",
         {"--bogus=1"},
         Action::Mistake,
         {},
         "unknown option '--bogus=1'"},
        {"unknown short option", {"-x"}, Action::Mistake, {}, "unknown option '-x'"},
        {"unknown letter after -h", {"-hx"}, Action::Mistake, {}, "unknown option '-x'"},
        {"unknown option among files",
         {"--solve", "a", "-q"},
         Action::Mistake,
         {},
         "unknown option '-q'"},
        {"the first of two mistakes",
         {"--bogus", "-x"},
         Action::Mistake,
         {},
         "unknown option '--bogus'"},
        // Values for options that take none
        {"--help with a value",
         {"--help=yes"},
         Action::Mistake,
         {},
         "option '--help' takes no argument"},
        {"shortened --help with a value",
         {"--he=1"},
         Action::Mistake,
         {},
         "option '--help' takes no argument"},
        {"--solve with a value",
         {"--solve=a.txt"},
         Action::Mistake,
         {},
         "option '--solve' takes no argument"},
        // Operands without --solve
        {"stray argument",
         {"foo"},
         Action::Mistake,
         {},
         "unexpected argument 'foo'; did you mean --solve foo or --puzzle foo?"},
        {"stray -", {"-"}, Action::Mistake, {}, "unexpected argument '-'; did you mean --solve -?"},
        {"stray empty argument",
         {""},
         Action::Mistake,
         {},
         "unexpected argument ''; did you mean --solve '' or --puzzle ''?"},
        {"stray option after --",
         {"--", "--help"},
         Action::Mistake,
         {},
         "unexpected argument '--help'; did you mean --solve -- --help or --puzzle --help?"},
        {"stray argument with blanks and quotes",
         {"my 'best' puzzles.txt"},
         Action::Mistake,
         {},
         "unexpected argument 'my 'best' puzzles.txt'; did you mean --solve 'my '\\''best'\\'' "
         "puzzles.txt' or --puzzle 'my '\\''best'\\'' puzzles.txt'?"},
        {"controls with an operand",
         {"--controls", "p.txt"},
         Action::Mistake,
         {},
         "unexpected argument 'p.txt'"},
        {"help with an argument",
         {"--help", "extra"},
         Action::Mistake,
         {},
         "unexpected argument 'extra'"},
        {"argument before help",
         {"extra", "-h"},
         Action::Mistake,
         {},
         "unexpected argument 'extra'"},
        // Options that exclude one another
        {"version, then help",
         {"--version", "-h"},
         Action::Mistake,
         {},
         "'-h' cannot be combined with '--version'"},
        {"solve, then version",
         {"--solve", "a", "--version"},
         Action::Mistake,
         {},
         "'--version' cannot be combined with '--solve'"},
        {"help, then solve",
         {"--help", "--solve"},
         Action::Mistake,
         {},
         "'--solve' cannot be combined with '--help'"},
        // Options that go only with --solve
        {"--jobs alone",
         {"--jobs", "2"},
         Action::Mistake,
         {},
         "'--jobs' goes only with '--solve' or '--generate'"},
        {"-j with help",
         {"-h", "-j", "2"},
         Action::Mistake,
         {},
         "'-j' goes only with '--solve' or '--generate'"},
        {"--unique alone",
         {"--unique"},
         Action::Mistake,
         {},
         "'--unique' goes only with '--solve'"},
        {"--unique with version",
         {"--version", "--unique"},
         Action::Mistake,
         {},
         "'--unique' goes only with '--solve'"},
        // Values of --jobs it does not take
        {"no jobs", {"--solve", "-j", "0"}, Action::Mistake, {}, JobsMistake("-j", "0")},
        {"a negative number",
         {"--solve", "--jobs=-2"},
         Action::Mistake,
         {},
         JobsMistake("--jobs", "-2")},
        {"more than the most",
         {"--solve", "-j", "257"},
         Action::Mistake,
         {},
         JobsMistake("-j", "257")},
        {"beyond any int",
         {"--solve", "-j", "99999999999"},
         Action::Mistake,
         {},
         JobsMistake("-j", "99999999999")},
        {"a word",
         {"--solve", "--jobs", "four"},
         Action::Mistake,
         {},
         JobsMistake("--jobs", "four")},
        {"a plus sign", {"--solve", "-j", "+4"}, Action::Mistake, {}, JobsMistake("-j", "+4")},
        {"a trailing blank", {"--solve", "-j", "4 "}, Action::Mistake, {}, JobsMistake("-j", "4 ")},
        {"a fraction", {"--solve", "-j", "2.5"}, Action::Mistake, {}, JobsMistake("-j", "2.5")},
        {"an empty value", {"--solve", "--jobs="}, Action::Mistake, {}, JobsMistake("--jobs", "")},
        {"an option as the value",
         {"--solve", "-j", "--unique"},
         Action::Mistake,
         {},
         JobsMistake("-j", "--unique")},
        {"-j without its value",
         {"--solve", "-j"},
         Action::Mistake,
         {},
         "option '-j' needs an argument"},
        {"--jobs without its value",
         {"--solve", "--jobs"},
         Action::Mistake,
         {},
         "option '--jobs' needs an argument"},
        {"--unique with a value",
         {"--solve", "--unique=yes"},
         Action::Mistake,
         {},
         "option '--unique' takes no argument"},
        // The interactive program's options with the others, and without their PUZZLE
        {"--puzzle without PUZZLE",
         {"--puzzle"},
         Action::Mistake,
         {},
         "option '--puzzle' needs an argument"},
        {"--controls with a value",
         {"--controls=yes"},
         Action::Mistake,
         {},
         "option '--controls' takes no argument"},
        {"puzzle, then solve",
         {"--puzzle", "p.txt", "--solve"},
         Action::Mistake,
         {},
         "'--solve' cannot be combined with '--puzzle'"},
        {"solve, then controls",
         {"--solve", "--controls"},
         Action::Mistake,
         {},
         "'--controls' cannot be combined with '--solve'"},
        {"help, then puzzle",
         {"-h", "--puzzle=p"},
         Action::Mistake,
         {},
         "'--puzzle' cannot be combined with '-h'"},
        {"controls, then version",
         {"--controls", "--version"},
         Action::Mistake,
         {},
         "'--version' cannot be combined with '--controls'"},
        {"puzzle with an operand",
         {"--puzzle", "p.txt", "q.txt"},
         Action::Mistake,
         {},
         "unexpected argument 'q.txt'"},
        // Bytes that must not reach the terminal as they are
        {"escape in an option", {"-\x1b"}, Action::Mistake, {}, "unknown option '-\\x1B'"},
        {"escape sequence in an argument",
         {"a\x1b[2Jb"},
         Action::Mistake,
         {},
         "unexpected argument 'a\\x1B[2Jb'; did you mean --solve 'a\\x1B[2Jb' or --puzzle "
         "'a\\x1B[2Jb'?"},
        {"bytes above ASCII",
         {"--caf\xc3\xa9"},
         Action::Mistake,
         {},
         "unknown option '--caf\\xC3\\xA9'"},
    };
    for (const ParseCase& c : cases) {
        const CommandLine command = Parse(c.arguments);
        EXPECT_STREQ(ActionName(command.action), ActionName(c.action)) << c.name;
        EXPECT_EQ(command.mistake, "cellarithmics: " + c.mistake) << c.name;
        // Holds even when an operand came before the mistake, as in {"--solve", "a", "-q"}, so a
        // caller does not get half a command to act on.
        EXPECT_TRUE(command.files.empty()) << c.name;
    }
}

TEST(CommandLineTest, VersionTextNamesTheProgramItsVersionAndItsLicence) {
    EXPECT_EQ(VersionText(),
              "cellarithmics 1.3\n"
              "Copyright 2026 Cellarithmics developers; MIT licence (Expat), with no warranty.\n");
}

// The licence line names the holder and the licence of the file that grants it.
TEST(CommandLineTest, VersionTextNamesTheHolderAndLicenceOfLicenseFile) {
    // LICENSE_FILE is a macro that the build has to define as the path of the licence. Without the
    // file the lines below would have nothing to read, hence the ASSERT.
    std::ifstream file(LICENSE_FILE);
    ASSERT_TRUE(file) << LICENSE_FILE;
    std::string title;
    std::string blank;
    std::string copyright;
    // The && reads the three lines in order and stops at the first that is missing. The second is
    // read only to get past it.
    ASSERT_TRUE(std::getline(file, title) && std::getline(file, blank) &&
                std::getline(file, copyright))
        << LICENSE_FILE;
    EXPECT_EQ(title, "MIT License");
    const std::string holder = copyright.substr(std::string("Copyright (c) ").size());
    const std::string text(VersionText());
    const std::string licenceLine = text.substr(text.find('\n') + 1);
    // rfind with position 0 can match only at the very start, which makes this a test for a
    // prefix. The words after "MIT licence" are left free.
    EXPECT_EQ(licenceLine.rfind("Copyright " + holder + "; MIT licence", 0), 0U) << licenceLine;
}

TEST(CommandLineTest, UsageTextFitsAnEightyColumnTerminal) {
    // The braces matter: with parentheses the line would declare a function named `usage` instead
    // of a stream.
    std::istringstream usage{std::string(UsageText())};
    std::string line;
    for (int number = 1; std::getline(usage, line); ++number) {
        // size() counts bytes, which equals columns as long as the usage text is plain ASCII. A
        // line of exactly 80 still passes.
        EXPECT_LE(line.size(), 80U) << "usage line " << number << ": " << line;
    }
    // Checked separately because getline drops the line ends and would not show that the last one
    // is missing.
    EXPECT_EQ(UsageText().back(), '\n');
}

// The options named in `text`: words starting with one or two hyphens and a letter.
std::set<std::string> OptionsIn(const std::string& text) {
    // The first group demands a line start, a blank or one of , | [ " before the hyphen, so the
    // hyphen inside a compound word does not count. From "[-j N|--jobs=N]" it finds -j and --jobs,
    // the latter ending at the equals sign. Being static, the expression is compiled only once.
    static const std::regex OPTION(R"((^|[\s,|\["])(--?[a-z][a-z-]*))");
    std::set<std::string> options;
    for (std::sregex_iterator it(text.begin(), text.end(), OPTION), end; it != end; ++it) {
        // Group 2 is the option without the character before it. The set drops repeats and order,
        // so texts can be compared by which options they name.
        options.insert((*it)[2].str());
    }
    return options;
}

// The text of a section of the manual page, from its .SH line to the next, with the escapes
// for hyphens and fonts read as the reader sees them.
std::string ManualSection(const std::string& page, const std::string& heading) {
    // The newlines on both sides tie the heading to a whole line, so a longer heading that merely
    // starts the same way is not found.
    const std::size_t start = page.find("\n.SH " + heading + "\n");
    // An empty result makes the caller's comparison fail, as no options are found in it.
    if (start == std::string::npos) return "";
    // Starting one character later keeps the search from finding the same heading again.
    const std::size_t end = page.find("\n.SH ", start + 1);
    // For the last section `end` is npos. Subtracting `start` still leaves more than the rest of
    // the page, and substr stops at the end of the string.
    std::string section = page.substr(start, end - start);
    // Font changes have to go, or OptionsIn would see a letter before the hyphen and skip the
    // option. "\fB\-\-jobs\fR" becomes "\-\-jobs" here and "--jobs" in the next step.
    section = std::regex_replace(section, std::regex(R"(\\f[BIRP])"), "");
    return std::regex_replace(section, std::regex(R"(\\-)"), "-");
}

// The tags of the section's list: the line after each .TP.
std::string ListTags(const std::string& section) {
    std::istringstream lines(section);
    std::string tags;
    for (std::string line; std::getline(lines, line);) {
        // The second getline replaces the .TP line with the tag after it. Descriptions are left
        // out, so an option merely mentioned in one does not pass as listed. The added newline
        // keeps neighbouring tags apart for OptionsIn.
        if (line == ".TP" && std::getline(lines, line)) tags += line + "\n";
    }
    return tags;
}

// The usage text is held against a fixed list, then the manual page's SYNOPSIS and OPTIONS against
// the usage text. A new option therefore has to be added in all four places before this passes.
TEST(CommandLineTest, UsageAndManualPageNameTheSameOptions) {
    std::ifstream file(MANUAL_PAGE);
    ASSERT_TRUE(file) << MANUAL_PAGE;
    std::stringstream page;
    page << file.rdbuf();

    // Both short and long spellings count as names, so leaving out -j in one place fails even if
    // --jobs is there.
    const std::set<std::string> usage = OptionsIn(std::string(UsageText()));
    const std::set<std::string> expected = {"--controls",  "--count",  "--format", "--generate",
                                            "--grade",     "--help",   "-h",       "--jobs",
                                            "-j",          "--puzzle", "--seed",   "--solve",
                                            "--symmetric", "--unique", "--version"};

    EXPECT_EQ(usage, expected) << "the usage text";
    const std::string synopsis = ManualSection(page.str(), "SYNOPSIS");
    EXPECT_EQ(OptionsIn(synopsis), usage) << "SYNOPSIS:\n" << synopsis;
    // Only the tags are searched here, while the SYNOPSIS above is searched in full.
    const std::string listed = ListTags(ManualSection(page.str(), "OPTIONS"));
    EXPECT_EQ(OptionsIn(listed), usage) << "the options listed under OPTIONS:\n" << listed;
}

TEST(CommandLineTest, ManualPageHeaderCarriesTheVersion) {
    std::ifstream file(MANUAL_PAGE);
    std::string header;
    // Also fails if the file could not be opened, so no separate check is needed.
    ASSERT_TRUE(std::getline(file, header)) << MANUAL_PAGE;
    const std::string firstLine(VersionText().substr(0, VersionText().find('\n')));
    // Leaves the bare version: "cellarithmics 1.3" becomes "1.3".
    const std::string version = firstLine.substr(std::string("cellarithmics ").size());
    // The quotes are part of what is searched for, so "1.3" does not match a header that says
    // "1.30". The name is capitalised in the header but not in the version text.
    EXPECT_NE(header.find("\"Cellarithmics " + version + "\""), std::string::npos) << header;
}

}  // namespace
