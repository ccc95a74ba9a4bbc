// What a solve run writes in each format for each kind of input: lines with text, grids, a grid
// that breaks off, a clash, an unsolvable board, a NUL byte; and the same bytes whatever the
// number of threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/solve_pipeline.h"
#include "input/test_puzzles.h"
#include "tests/puzzle_texts.h"
#include "tests/support/solve_stream.h"

namespace {

// Sends one input with many kinds of entry through line, grid, JSON and CSV output and compares
// the bytes written, the messages and the tally. INPUT, ERRORS and the expected outputs are tied
// together by line number, board and order, so a change to INPUT has to be carried into all of
// them. FormatCases pairs options with the output due, and the first test runs each pair with one
// thread and with four. A shorter input then covers standard input and a NUL byte.
const std::string EASY(TestPuzzles[1]);

// Easy's first three rows as a compact file writes them: a grid that breaks off after them.
const std::string THREE_ROWS = "..4..8.57\n..2..5..3\n51..7..84\n";

// The input of every case: a line with text before and after, Easy as a compact grid, an
// unsolvable board, a grid that breaks off, clashing givens, and the empty board.
const std::string INPUT = "  " + EASY + "  rated easy\n" + "% Easy again\n" +
                          "..4..8.57\n..2..5..3\n51..7..84\n.26.1.37.\n.5836....\n...829.6.\n"
                          "4..7..832\n2..69.7.5\n...48..9.\n" +
                          QUICK_DEAD_END + "\n" + THREE_ROWS + "\n" + "55" + std::string(79, '0') +
                          "\n" + std::string(81, '.') + "\n";

// INPUT has 18 lines: the puzzle with text on 1, a comment on 2, the compact grid on 3 to 11, the
// unsolvable board on 12, the three rows on 13 to 15, an empty line on 16, the clash on 17 and the
// empty board on 18. An entry of several lines is named by its first, hence 13.
const std::string ERRORS =
    "p.txt:13: the grid breaks off after 3 rows of 9\n"
    "p.txt:17: givens clash: 5 twice in row 1\n";

// Ends right after its last rule. The empty line that parts two answers is not included; the cases
// add it where another answer follows.
const std::string EASY_GRID =
    "-------------\n|694|138|257|\n|872|945|613|\n|513|276|984|\n-------------\n"
    "|926|514|378|\n|158|367|429|\n|347|829|561|\n-------------\n|469|751|832|\n"
    "|281|693|745|\n|735|482|196|\n-------------\n";
// The same board as FIRST_GRID, laid out in rows; the two must stay in step.
const std::string FIRST_GRID_ROWS =
    "-------------\n|123|456|789|\n|456|789|123|\n|789|123|456|\n-------------\n"
    "|214|365|897|\n|365|897|214|\n|897|214|365|\n-------------\n|531|642|978|\n"
    "|642|978|531|\n|978|531|642|\n-------------\n";

const std::string EASY_DOTS = WithDots(EASY);
// Clashing givens still form a whole board, so its puzzle is shown, whereas the broken grid has
// null or an empty field there.
const std::string CLASH_DOTS = "55" + std::string(79, '.');
const std::string DEAD_END_DOTS = WithDots(QUICK_DEAD_END);

struct FormatCase {
    const char* name;
    OutputFormat format;
    bool unique;
    // 0 asks for no count. Otherwise the count goes no higher than the limit: with 10, the empty
    // board shows 10+ and Easy a plain 1.
    std::int64_t countLimit;
    // Works without `unique`: a board with several solutions is then graded multiple.
    bool grade;
    std::string output;
};

// Lines and grids put the extras in the order uniqueness, count, grade, text, so "multiple 10+
// multiple" is uniqueness, count and grade. JSON and CSV put the text before the others. An
// option's fields appear only when it is on; for an invalid entry they are null or empty, while an
// unsolvable board has unique false and a count of 0. CSV has one header line and ends its lines
// in CR LF.
std::vector<FormatCase> FormatCases() {
    return {
        {"line", OutputFormat::Line, false, 0, false,
         EASY_SOLUTION + " rated easy\n" + EASY_SOLUTION + "\nunsolvable\ninvalid\ninvalid\n" +
             FIRST_GRID + "\n"},
        {"line, unique and count", OutputFormat::Line, true, 10, false,
         EASY_SOLUTION + " unique 1 rated easy\n" + EASY_SOLUTION + " unique 1\nunsolvable 0\n" +
             "invalid\ninvalid\n" + FIRST_GRID + " multiple 10+\n"},
        {"grid", OutputFormat::Grid, false, 0, false,
         EASY_GRID + "rated easy\n\n" + EASY_GRID + "\nunsolvable\n\ninvalid\n\ninvalid\n\n" +
             FIRST_GRID_ROWS},
        {"grid, with a count", OutputFormat::Grid, false, 1000, false,
         EASY_GRID + "1 rated easy\n\n" + EASY_GRID +
             "1\n\nunsolvable 0\n\ninvalid\n\ninvalid\n\n" + FIRST_GRID_ROWS + "1000+\n"},
        {"json", OutputFormat::Json, false, 0, false,
         "{\"source\":\"p.txt\",\"line\":1,\"puzzle\":\"" + EASY_DOTS +
             "\",\"status\":\"solved\",\"solution\":\"" + EASY_SOLUTION +
             "\",\"text\":\"rated easy\"}\n"
             "{\"source\":\"p.txt\",\"line\":3,\"puzzle\":\"" +
             EASY_DOTS + "\",\"status\":\"solved\",\"solution\":\"" + EASY_SOLUTION +
             "\"}\n"
             "{\"source\":\"p.txt\",\"line\":12,\"puzzle\":\"" +
             DEAD_END_DOTS +
             "\",\"status\":\"unsolvable\",\"solution\":null}\n"
             "{\"source\":\"p.txt\",\"line\":13,\"puzzle\":null,\"status\":\"invalid\","
             "\"solution\":null,\"error\":\"the grid breaks off after 3 rows of 9\"}\n"
             "{\"source\":\"p.txt\",\"line\":17,\"puzzle\":\"" +
             CLASH_DOTS +
             "\",\"status\":\"invalid\",\"solution\":null,\"error\":\"givens clash: 5 twice in "
             "row 1\"}\n"
             "{\"source\":\"p.txt\",\"line\":18,\"puzzle\":\"" +
             std::string(81, '.') + "\",\"status\":\"solved\",\"solution\":\"" + FIRST_GRID +
             "\"}\n"},
        {"json, unique and count", OutputFormat::Json, true, 2, false,
         "{\"source\":\"p.txt\",\"line\":1,\"puzzle\":\"" + EASY_DOTS +
             "\",\"status\":\"solved\",\"solution\":\"" + EASY_SOLUTION +
             "\",\"text\":\"rated easy\",\"unique\":true,\"count\":1,\"count_limited\":false}\n"
             "{\"source\":\"p.txt\",\"line\":3,\"puzzle\":\"" +
             EASY_DOTS + "\",\"status\":\"solved\",\"solution\":\"" + EASY_SOLUTION +
             "\",\"unique\":true,\"count\":1,\"count_limited\":false}\n"
             "{\"source\":\"p.txt\",\"line\":12,\"puzzle\":\"" +
             DEAD_END_DOTS +
             "\",\"status\":\"unsolvable\",\"solution\":null,\"unique\":false,\"count\":0,"
             "\"count_limited\":false}\n"
             "{\"source\":\"p.txt\",\"line\":13,\"puzzle\":null,\"status\":\"invalid\","
             "\"solution\":null,\"error\":\"the grid breaks off after 3 rows of 9\","
             "\"unique\":null,\"count\":null,\"count_limited\":null}\n"
             "{\"source\":\"p.txt\",\"line\":17,\"puzzle\":\"" +
             CLASH_DOTS +
             "\",\"status\":\"invalid\",\"solution\":null,\"error\":\"givens clash: 5 twice in "
             "row 1\",\"unique\":null,\"count\":null,\"count_limited\":null}\n"
             "{\"source\":\"p.txt\",\"line\":18,\"puzzle\":\"" +
             std::string(81, '.') + "\",\"status\":\"solved\",\"solution\":\"" + FIRST_GRID +
             "\",\"unique\":false,\"count\":2,\"count_limited\":true}\n"},
        {"csv, unique and count", OutputFormat::Csv, true, 1000, false,
         "source,line,puzzle,status,solution,error,text,unique,count,count_limited\r\n"
         "p.txt,1," +
             EASY_DOTS + ",solved," + EASY_SOLUTION + ",,rated easy,true,1,false\r\np.txt,3," +
             EASY_DOTS + ",solved," + EASY_SOLUTION + ",,,true,1,false\r\np.txt,12," +
             DEAD_END_DOTS +
             ",unsolvable,,,,false,0,false\r\n"
             "p.txt,13,,invalid,,the grid breaks off after 3 rows of 9,,,,\r\n"
             "p.txt,17," +
             CLASH_DOTS + ",invalid,,givens clash: 5 twice in row 1,,,,\r\np.txt,18," +
             std::string(81, '.') + ",solved," + FIRST_GRID + ",,,false,1000,true\r\n"},
        {"line, graded", OutputFormat::Line, false, 0, true,
         EASY_SOLUTION + " easy rated easy\n" + EASY_SOLUTION + " easy\nunsolvable\ninvalid\n" +
             "invalid\n" + FIRST_GRID + " multiple\n"},
        {"line, unique, count and grade", OutputFormat::Line, true, 10, true,
         EASY_SOLUTION + " unique 1 easy rated easy\n" + EASY_SOLUTION +
             " unique 1 easy\nunsolvable 0\ninvalid\ninvalid\n" + FIRST_GRID +
             " multiple 10+ multiple\n"},
        {"grid, graded", OutputFormat::Grid, false, 0, true,
         EASY_GRID + "easy rated easy\n\n" + EASY_GRID + "easy\n\nunsolvable\n\ninvalid\n\n" +
             "invalid\n\n" + FIRST_GRID_ROWS + "multiple\n"},
        {"json, graded", OutputFormat::Json, false, 0, true,
         "{\"source\":\"p.txt\",\"line\":1,\"puzzle\":\"" + EASY_DOTS +
             "\",\"status\":\"solved\",\"solution\":\"" + EASY_SOLUTION +
             "\",\"text\":\"rated easy\",\"grade\":\"easy\"}\n"
             "{\"source\":\"p.txt\",\"line\":3,\"puzzle\":\"" +
             EASY_DOTS + "\",\"status\":\"solved\",\"solution\":\"" + EASY_SOLUTION +
             "\",\"grade\":\"easy\"}\n"
             "{\"source\":\"p.txt\",\"line\":12,\"puzzle\":\"" +
             DEAD_END_DOTS +
             "\",\"status\":\"unsolvable\",\"solution\":null,\"grade\":null}\n"
             "{\"source\":\"p.txt\",\"line\":13,\"puzzle\":null,\"status\":\"invalid\","
             "\"solution\":null,\"error\":\"the grid breaks off after 3 rows of 9\","
             "\"grade\":null}\n"
             "{\"source\":\"p.txt\",\"line\":17,\"puzzle\":\"" +
             CLASH_DOTS +
             "\",\"status\":\"invalid\",\"solution\":null,\"error\":\"givens clash: 5 twice in "
             "row 1\",\"grade\":null}\n"
             "{\"source\":\"p.txt\",\"line\":18,\"puzzle\":\"" +
             std::string(81, '.') + "\",\"status\":\"solved\",\"solution\":\"" + FIRST_GRID +
             "\",\"grade\":\"multiple\"}\n"},
        {"csv, graded", OutputFormat::Csv, false, 0, true,
         "source,line,puzzle,status,solution,error,text,grade\r\n"
         "p.txt,1," +
             EASY_DOTS + ",solved," + EASY_SOLUTION + ",,rated easy,easy\r\np.txt,3," + EASY_DOTS +
             ",solved," + EASY_SOLUTION + ",,,easy\r\np.txt,12," + DEAD_END_DOTS +
             ",unsolvable,,,,\r\n"
             "p.txt,13,,invalid,,the grid breaks off after 3 rows of 9,,\r\n"
             "p.txt,17," +
             CLASH_DOTS + ",invalid,,givens clash: 5 twice in row 1,,\r\np.txt,18," +
             std::string(81, '.') + ",solved," + FIRST_GRID + ",,,multiple\r\n"},
    };
}

TEST(SolveFormatsTest, EachFormatWritesEveryKindOfAnswerTheSameWhateverTheThreads) {
    for (const FormatCase& c : FormatCases()) {
        for (const std::int32_t jobs : {1, 4}) {
            std::istringstream input(INPUT);
            std::ostringstream output;
            std::ostringstream errors;
            SolveTally tally;
            // Filled by position, so the values must follow the order of the fields in
            // SolveOptions.
            const SolveOptions options{jobs, c.unique, c.format, c.countLimit, c.grade};
            ASSERT_TRUE(SolveStream(input, "p.txt", output, errors, options, tally)) << c.name;
            EXPECT_EQ(output.str(), c.output) << c.name << ", jobs " << jobs;
            // The messages are the same in each format, even where JSON and CSV also carry the
            // fault in their error field, there without file name and line number.
            EXPECT_EQ(errors.str(), ERRORS) << c.name << ", jobs " << jobs;
            EXPECT_EQ(tally.solved, 3) << c.name;
            EXPECT_EQ(tally.unsolvable, 1) << c.name;
            EXPECT_EQ(tally.invalid, 2) << c.name;
        }
    }
}

TEST(SolveFormatsTest, StandardInputIsTheSourceDashAndABinaryInputIsToldAfterItsPuzzles) {
    std::istringstream input(EASY + "\n" + THREE_ROWS + "12" + std::string(1, '\0') + "\n" + EASY);
    std::ostringstream output;
    std::ostringstream errors;
    SolveTally tally;
    // The grade keeps its default, and the expected records have no grade field.
    const SolveOptions options{1, false, OutputFormat::Json, 0};
    ASSERT_TRUE(SolveStream(input, "-", output, errors, options, tally));
    // The source field repeats the dash as it was given, while the messages spell it out as
    // standard input.
    EXPECT_EQ(output.str(),
              "{\"source\":\"-\",\"line\":1,\"puzzle\":\"" + EASY_DOTS +
                  "\",\"status\":\"solved\",\"solution\":\"" + EASY_SOLUTION +
                  "\"}\n{\"source\":\"-\",\"line\":2,\"puzzle\":null,\"status\":\"invalid\","
                  "\"solution\":null,\"error\":\"the grid breaks off after 3 rows of 9\"}\n");
    // The fault of the grid comes first and the message about the whole input last, in the order
    // of their lines.
    EXPECT_EQ(errors.str(),
              "standard input:2: the grid breaks off after 3 rows of 9\n"
              "cellarithmics: standard input: binary file, skipped (a NUL byte on "
              "line 5)\n");
}

}  // namespace
