// What the status row says became of a hard copy, and how it keeps a scheduler's words short.
#include "watch/print_outcome_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintOutcomeTextTest, EachOutcomeInTheStatusRowsWords) {
    struct Case {
        const char* name;
        PrintOutcome outcome;
        std::string text;
    };
    const std::string longName(70, 'q');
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
    };
    for (const Case& c : cases) EXPECT_EQ(PrintOutcomeText(c.outcome), c.text) << c.name;
}

TEST(PrintOutcomeTextTest, WordsAreKeptPrintableAndShort) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::string words;
    };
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

}  // namespace
