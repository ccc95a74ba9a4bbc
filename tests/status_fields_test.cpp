// What the status row says while the search runs, after it, and during manual entry.
#include "watch/status_fields.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "input/puzzle_text.h"
#include "tests/puzzle_texts.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The fields as a wide row shows them.
std::string Wide(const std::vector<StatusField>& fields) { return FitStatusRow(fields, 200); }

// The cases sit at the edges of three forms: whole milliseconds below 1 s, seconds with one
// decimal below 100 s, and whole seconds from there on. At 99'999'999'999 ns, one nanosecond short
// of 100 s, rounding would give 100.0 s, while cutting keeps 99.9 s. The last case shows that an
// hour and more is still told in seconds.
TEST(StatusFieldsTest, TimesAndPaces) {
    struct Case {
        nanoseconds time;
        std::string text;
    };
    // Each form holds up to the next one's first time and cuts what it does not show, so the
    // times just below a change of form read as the smaller form's last text.
    const Case times[] = {
        {nanoseconds(0), "0 ms"},
        {milliseconds(999), "999 ms"},
        {nanoseconds(999'999'999), "999 ms"},
        {milliseconds(1000), "1.0 s"},
        {milliseconds(1099), "1.0 s"},
        {milliseconds(1999), "1.9 s"},
        {milliseconds(12345), "12.3 s"},
        {milliseconds(99949), "99.9 s"},
        {milliseconds(99950), "99.9 s"},
        {milliseconds(99999), "99.9 s"},
        {nanoseconds(99'999'999'999), "99.9 s"},
        {milliseconds(100000), "100 s"},
        {milliseconds(100999), "100 s"},
        {milliseconds(3723999), "3723 s"},
    };
    for (const Case& c : times) EXPECT_EQ(TimeText(c.time), c.text) << c.time.count() << " ns";
    struct Pace {
        milliseconds pace;
        std::string text;
    };
    // A pace drops the decimal that a time has: 1000 ms is "1 s" here but "1.0 s" as a time. Zero
    // reads "none" instead of "0 ms".
    const Pace paces[] = {{milliseconds(0), "pace none"},
                          {milliseconds(30), "pace 30 ms"},
                          {milliseconds(1000), "pace 1 s"}};
    for (const Pace& c : paces) EXPECT_EQ(PaceText(c.pace), c.text) << c.text;
}

TEST(StatusFieldsTest, TheSearchShowsItsCountsTimePaceAndKeys) {
    SearchProgress progress;
    progress.counts.placements = 1234;
    progress.counts.backtracks = 1200;
    progress.filled = 34;
    progress.blanks = 53;
    progress.time = milliseconds(2500);
    progress.pace = milliseconds(100);
    EXPECT_EQ(Wide(SearchStatusFields(progress)),
              "placements 1234  backtracks 1200  filled 34/53  2.5 s  pace 100 ms  "
              "space pause  n step  b back  + - pace  x end");
    // Pausing adds "paused" before the pace and turns the space key's "pause" into "go on"; the
    // other fields stay as they were.
    progress.paused = true;
    EXPECT_EQ(Wide(SearchStatusFields(progress)),
              "placements 1234  backtracks 1200  filled 34/53  2.5 s  paused  pace 100 ms  "
              "space go on  n step  b back  + - pace  x end");
    // On the narrowest run screen the keys, the pace, the time and the cells filled give way
    // in that order; "paused" stays.
    EXPECT_EQ(FitStatusRow(SearchStatusFields(progress), 51),
              "placements 1234 backtracks 1200 filled 34/53 paused");
    // The row above needs 15 + 15 + 12 + 6 columns and three single blanks, exactly 51. At 47 the
    // cells filled have to go too, which leaves 38.
    EXPECT_EQ(FitStatusRow(SearchStatusFields(progress), 47),
              "placements 1234 backtracks 1200 paused");
}

TEST(StatusFieldsTest, AfterTheSearchTheFinalCountsAndWhyAnUnsolvableBoardFails) {
    struct Case {
        const char* name;
        std::string cells;
        SolveResult result;
        bool exact;
        std::string row;
    };
    // The number after the slash counts the blanks of the loaded puzzle: a complete board has 0,
    // and the last board with its 32 givens has 81 - 32 = 49. The first unsolvable board gets the
    // cell that takes no digit as its reason, the second the general one.
    const Case cases[] = {
        {"solved step by step", EASY_SOLUTION, RESULT_SOLVED, false,
         "placements 98  backtracks 55  filled 0/0  1.5 s"},
        {"solved by extra fast", EASY_SOLUTION, RESULT_SOLVED, true,
         "extra fast  filled 0/0  1.5 s"},
        {"givens that leave a cell no digit", QUICK_DEAD_END, RESULT_UNSOLVABLE, false,
         "placements 98  backtracks 55  filled 0/72  1.5 s  row 1, column 9: no digit fits"},
        {"a board whose every branch fails",
         "658000240002680095000254863090005001080020430043000000001000000000162900000030600",
         RESULT_UNSOLVABLE, true, "extra fast  filled 0/49  1.5 s  every branch fails"},
    };
    for (const Case& c : cases) {
        ProgramState state;
        ResetRunState(state);
        LoadPuzzleText(state, c.cells);
        state.result = c.result;
        // The counts are set for the extra fast cases too, so their rows show that the counts are
        // left out there and not merely zero.
        state.search.counts.placements = 98;
        state.search.counts.backtracks = 55;
        state.search.time = milliseconds(1500);
        state.search.exact = c.exact;
        EXPECT_EQ(Wide(ResultStatusFields(state)), c.row) << c.name;
    }
}

TEST(StatusFieldsTest, FilledCountsTheListedCellsThatHoldADigit) {
    ProgramState state;
    ResetRunState(state);
    LoadPuzzleText(state, std::string(EASY_SOLUTION).replace(0, 3, "000"));
    // Rows and columns of the board count from 1, so this is the second of the three blanked
    // cells. The 78 givens do not count as filled.
    state.board[1][2] = 9;
    const SearchProgress progress = ListedProgress(state);
    EXPECT_EQ(progress.blanks, 3);
    EXPECT_EQ(progress.filled, 1);
}

TEST(StatusFieldsTest, ManualEntryNamesTheKeysAndWhatRefusedADigit) {
    // With no refusal to tell, the row starts with the keys and has no empty field before them.
    EXPECT_EQ(Wide(EntryStatusFields("")), "1-9 a digit  0 or . a blank  Backspace back  x end");
    EXPECT_EQ(Wide(EntryStatusFields("5 is already in box 2")),
              "5 is already in box 2  1-9 a digit  0 or . a blank  Backspace back  x end");
    // The long key text alone takes 50 columns, so it gives way to its short form: 24 for the
    // refusal, one blank and 19 for the keys make 44.
    EXPECT_EQ(FitStatusRow(EntryStatusFields("5 is already in column 3"), 47),
              "5 is already in column 3 1-9 0 . Backspace x");
}

}  // namespace
