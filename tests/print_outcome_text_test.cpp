// What the status row says became of a hard copy, and how it keeps a scheduler's words short.
#include "watch/print_outcome_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/program_state.h"
#include "input/puzzle_text.h"
#include "tests/puzzle_texts.h"
#include "watch/status_fields.h"

namespace {

// The expected strings are the whole text, so a change of wording, punctuation or shortening in
// PrintOutcomeText must be made here too.
TEST(PrintOutcomeTextTest, EachOutcomeInTheStatusRowsWords) {
    struct Case {
        const char* name;
        PrintOutcome outcome;
        std::string text;
    };
    // Ten characters over the 60 that a queue name may take in the text: 57 of them stay and "..."
    // fills the rest.
    const std::string longName(70, 'q');
    // Fields left out of an initializer keep their defaults. The unanswered and broken-off cases
    // set a queue and job number that must not show in the text, and a refusal made only of blanks
    // has to fall back to the general wording.
    const Case cases[] = {
        {"nothing to tell", {}, ""},
        {"sent",
         {.kind = PrintOutcomeKind::SENT, .queue = "desk", .jobId = 17},
         "sent to desk as job 17"},
        {"sent to a queue with a long name",
         {.kind = PrintOutcomeKind::SENT, .queue = longName, .jobId = 3},
         "sent to " + std::string(57, 'q') + "... as job 3"},
        {"no default printer",
         {.kind = PrintOutcomeKind::NO_DEFAULT_PRINTER},
         "no default printer"},
        {"no answer",
         {.kind = PrintOutcomeKind::NO_ANSWER, .queue = "desk", .jobId = 4},
         "the print server did not answer"},
        {"refused",
         {.kind = PrintOutcomeKind::REFUSED,
          .refusal = "Destination \"desk\" is not accepting jobs."},
         "not printed: Destination \"desk\" is not accepting jobs."},
        {"refused without words",
         {.kind = PrintOutcomeKind::REFUSED, .refusal = " \t\n"},
         "not printed: the print server refused the job"},
        {"broke off and cancelled",
         {.kind = PrintOutcomeKind::BROKE_OFF, .queue = "desk", .jobId = 5, .cancelled = true},
         "not printed: the job broke off and was cancelled"},
        {"broke off, the cancel not taken",
         {.kind = PrintOutcomeKind::BROKE_OFF, .queue = "desk", .jobId = 5},
         "not printed: the job broke off"},
        {"no print system",
         {.kind = PrintOutcomeKind::NO_PRINT_SYSTEM},
         "no print system (libcups is not installed)"},
    };

    for (const Case& c : cases) EXPECT_EQ(PrintOutcomeText(c.outcome), c.text) << c.name;
}

// The limit counts the mark as well: at 10, eleven letters become seven plus "...", while ten pass
// whole.
TEST(PrintOutcomeTextTest, WordsAreKeptPrintableAndShort) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::string words;
    };
    // The two-byte é yields a single '?' because only its lead byte counts, which is also why
    // stray continuation bytes vanish. The literal with \xbf is split before "b", since b is a hex
    // digit and would otherwise join the escape.
    const Case cases[] = {
        {"plain words stay", "Unauthorized", 60, "Unauthorized"},
        {"blanks and control characters become one blank", "  line one\r\n\tline\x1b[2Jtwo\x7f ",
         60, "line one line [2Jtwo"},
        {"a character beyond ASCII is one '?'", "caf\xc3\xa9 \xe2\x80\x9cok\xe2\x80\x9d", 60,
         "caf? ?ok?"},
        {"a stray continuation byte shows nothing",
         "a\x80\xbf"
         "b",
         60, "ab"},
        {"exactly the limit is not cut", "abcdefghij", 10, "abcdefghij"},
        {"longer is cut and marked", "abcdefghijk", 10, "abcdefg..."},
        {"no blank before the mark", "abcdef ghijk", 10, "abcdef..."},
        {"a limit shorter than the mark cuts bare", "abcdef", 2, "ab"},
        {"nothing printable", "\x01\x02 \n", 60, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintableWords(c.text, c.limit), c.words) << c.name;
}

// After a hard copy the outcome follows the search's final fields and is the last to give way.
TEST(PrintOutcomeTextTest, TheStatusRowKeepsTheOutcomeLongest) {
    // No search runs here: the counts and the time are set by hand, so the expected rows depend on
    // nothing but these values.
    ProgramState state;
    ResetRunState(state);
    LoadPuzzleText(state, EASY_SOLUTION);
    state.result = RESULT_SOLVED;
    state.search.counts.placements = 98;
    state.search.counts.backtracks = 55;
    state.search.time = std::chrono::milliseconds(1500);
    const PrintOutcome sent{.kind = PrintOutcomeKind::SENT, .queue = "desk", .jobId = 12};
    struct Case {
        const char* name;
        PrintOutcome outcome;
        std::int32_t width;
        std::string row;
    };
    // The full row takes 71 columns and fits 79. At 47, placements, backtracks and the outcome
    // would need 50 even with single blanks, so backtracks goes too and 36 remain. At 30 only the
    // 22 columns of the outcome fit. A refusal wider than the row is cut at column 47 without a
    // mark.
    const Case cases[] = {
        {"wide", sent, 79,
         "placements 98  backtracks 55  filled 0/0  1.5 s  sent to desk as job 12"},
        {"the narrowest run screen", sent, 47, "placements 98 sent to desk as job 12"},
        {"narrower still", sent, 30, "sent to desk as job 12"},
        {"a refusal longer than the row",
         {.kind = PrintOutcomeKind::REFUSED,
          .refusal = "Destination \"desk\" is not accepting jobs."},
         47,
         "not printed: Destination \"desk\" is not acceptin"},
        {"nothing to tell", {}, 79, "placements 98  backtracks 55  filled 0/0  1.5 s"},
    };
    for (const Case& c : cases) {
        // The outcome passes through both steps, first turned into a field beside those of the
        // search, then fitted to the width, so a failure here can come from either one.
        EXPECT_EQ(FitStatusRow(HardCopyStatusFields(state, c.outcome), c.width), c.row) << c.name;
    }
}

}  // namespace
