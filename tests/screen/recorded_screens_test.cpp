// Whole runs without options, compared byte for byte with what the program wrote when they
// were recorded: every screen, prompt, echo and drawing of a run stays exactly as it was.
// CELLARITHMICS_RECORD=1 writes the files of tests/screen/recorded/ afresh instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/screen/screen_steps.h"
#include "tests/screen/screen_texts.h"
#include "tests/terminal/terminal_session.h"

namespace {

constexpr char DEL[] = "\x7f";

// Easy's solution with the cells of row 1, column 1, row 5, column 5 and row 9, column 9 blank:
// a search of three placements.
constexpr std::string_view EASY_THREE_BLANKS =
    "094138257872945613513276984926514378158307429347829561469751832281693745735482190";

struct RecordedCase {
    const char* name;
    LaunchOptions options;
    // What a person does, from the start to the program's end.
    std::function<testing::AssertionResult(TerminalSession&)> play;
};

void PrintTo(const RecordedCase& c, std::ostream* out) { *out << c.name; }

testing::AssertionResult WaitForRowText(TerminalSession& session, int row, std::string_view text) {
    if (session.WaitForRow(row, text)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "row " << row << " never read \"" << text << "\":\n"
                                       << session.Dump();
}

// Answers "n" to the hard copy and to running again, and waits for the end.
testing::AssertionResult DeclineBoth(TerminalSession& session) {
    testing::AssertionResult step = WaitForRowText(session, 20, HARD_COPY_PROMPT);
    if (step) step = TypeKey(session, "n");
    if (step) step = WaitForRowText(session, 22, RUN_AGAIN_PROMPT);
    if (step) session.Type("n");
    if (step) step = EndsWith(session, 0, 0);
    return step;
}

// Help, keys that are no answers, Difficult in extra fast, then a second run with an
// unsolvable board typed by hand with a refused digit and a step back.
testing::AssertionResult HelpTwoRunsAndIgnoredKeys(TerminalSession& session) {
    testing::AssertionResult step = ReachesSourcePrompt(session);
    if (step) step = TypeKeyChangingNothing(session, "T");
    if (step) step = TypeKeyChangingNothing(session, "\r");
    if (step) step = TypeKey(session, "h");
    if (step) step = WaitForRowText(session, 28, HelpRows()[27]);
    if (step) step = TypeKey(session, "q");
    if (step) step = ReachesSourcePrompt(session);
    if (step) step = TypeKey(session, "t");
    if (step) step = TypeKeyChangingNothing(session, "q");
    if (step) step = TypeKey(session, "d");
    if (step) step = TypeKeyChangingNothing(session, "E");
    if (step) step = TypeKey(session, "e");
    if (step) step = WaitForRowText(session, 20, HARD_COPY_PROMPT);
    if (step) step = TypeKey(session, "n");
    if (step) step = WaitForRowText(session, 22, RUN_AGAIN_PROMPT);
    if (step) step = TypeKey(session, "y");
    if (step) step = ReachesSourcePrompt(session);
    if (step) step = TypeKey(session, "m");
    if (step) step = TypeKey(session, "e");
    if (step) step = TypeKeys(session, "1234567");
    if (step) step = TypeKeyChangingNothing(session, "1");
    if (step) step = TypeKeys(session, "8");
    if (step) step = TypeKey(session, DEL);
    if (step) step = TypeKeys(session, UNSOLVABLE_BOARD.substr(7));
    if (step) step = WaitForRowText(session, 20, RUN_AGAIN_PROMPT);
    if (step) session.Type("n");
    if (step) step = EndsWith(session, 0, 0);
    return step;
}

// Easy in fast mode: 196 drawings of the search.
testing::AssertionResult EasyFast(TerminalSession& session) {
    testing::AssertionResult step = ReachesSourcePrompt(session);
    if (step) step = TypeKey(session, "t");
    if (step) step = TypeKey(session, "e");
    if (step) step = WaitForRowText(session, 20, SPEED_PROMPT);
    if (step) step = TypeKey(session, "f");
    if (step) step = DeclineBoth(session);
    return step;
}

// A whole board pasted at once in manual entry, solved in slow mode.
testing::AssertionResult PastedBoardSlow(TerminalSession& session) {
    testing::AssertionResult step = ReachesSourcePrompt(session);
    if (step) step = TypeKey(session, "m");
    if (step) step = TypeKey(session, "s");
    if (step) step = WaitForRowText(session, 5, BoardRowLine(">00000000"));
    if (step) session.Type(EASY_THREE_BLANKS);
    if (step) step = DeclineBoth(session);
    return step;
}

// A terminal too small at the start, then grown: the notice, then Easy in extra fast.
testing::AssertionResult SmallThenGrown(TerminalSession& session) {
    testing::AssertionResult step = testing::AssertionSuccess();
    if (!session.WaitUntil(
            [&] { return session.Row(session.Cursor().row).starts_with("Needs"); })) {
        step = testing::AssertionFailure() << "no notice:\n" << session.Dump();
    }
    if (step) step = TypeKeyChangingNothing(session, "t");
    if (step) session.Resize(24, 60);
    if (step) step = ReachesSourcePrompt(session);
    if (step) step = TypeKey(session, "t");
    if (step) step = TypeKey(session, "e");
    if (step) step = WaitForRowText(session, 20, SPEED_PROMPT);
    if (step) step = TypeKey(session, "e");
    if (step) step = DeclineBoth(session);
    return step;
}

const RecordedCase RECORDED_CASES[] = {
    {"HelpTwoRunsAndIgnoredKeys", {}, HelpTwoRunsAndIgnoredKeys},
    {"EasyFast", {}, EasyFast},
    {"PastedBoardSlow", {}, PastedBoardSlow},
    {"SmallThenGrown", SizedLaunch(20, 40), SmallThenGrown},
};

std::string RecordedPath(const char* name) {
    return std::string(RECORDED_DIR) + "/" + name + ".bytes";
}

// Where two outputs first differ, with what each holds from there, readably.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    const std::size_t from = at < 40 ? 0 : at - 40;
    std::ostringstream text;
    text << "first difference at byte " << at << " of " << expected.size() << " recorded and "
         << actual.size() << " written\n  recorded: \"" << KeyName(expected.substr(from, 120))
         << "\"\n  written:  \"" << KeyName(actual.substr(from, 120)) << "\"";
    return text.str();
}

class RecordedScreensTest : public testing::TestWithParam<RecordedCase> {};

TEST_P(RecordedScreensTest, WithoutOptionsTheProgramWritesWhatItWroteWhenRecorded) {
    const RecordedCase& c = GetParam();
    TerminalSession session(c.options);
    ASSERT_TRUE(c.play(session)) << c.name;
    const std::string& written = session.Output();
    const char* record = std::getenv("CELLARITHMICS_RECORD");
    if (record != nullptr && std::string_view(record) == "1") {
        std::ofstream(RecordedPath(c.name), std::ios::binary) << written;
        GTEST_SKIP() << "recorded " << RecordedPath(c.name);
    }
    std::ifstream file(RecordedPath(c.name), std::ios::binary);
    ASSERT_TRUE(file) << c.name << ": " << RecordedPath(c.name) << " cannot be read";
    const std::string recorded((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    EXPECT_TRUE(written == recorded) << c.name << ": " << FirstDifference(recorded, written);
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordedScreensTest, testing::ValuesIn(RECORDED_CASES),
                         [](const testing::TestParamInfo<RecordedCase>& named) {
                             return std::string(named.param.name);
                         });

}  // namespace
