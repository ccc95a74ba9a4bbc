// Answers at the prompts: what is echoed where, which keys are no answers, the colours and
// the hidden cursor, and how much each speed draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screen/screen_steps.h"
#include "tests/screen/screen_texts.h"
#include "tests/terminal/terminal_session.h"

namespace {

constexpr int YELLOW = 11;  // bright yellow, SGR 93
constexpr int BLUE = 4;     // blue, SGR 44

// Keys that are no answer at the source prompt: other letters, upper case, Enter, Space,
// control characters (Ctrl+Z among them: the program leaves it no suspend meaning), and the
// escape sequences of arrow and function keys.
const std::vector<std::string> UNACCEPTED_AT_SOURCE = {
    "x", "T", "M", "H", "\r", " ", "q", "\x01", "\x1a", "\x1b[A", "\x1b[B", "\x1bOP", "\x1b[15~",
};

TEST(PromptTest, UnacceptedKeysAtTheSourcePromptChangeNothing) {
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    for (const std::string& key : UNACCEPTED_AT_SOURCE) {
        EXPECT_TRUE(TypeKeyChangingNothing(session, key)) << "key " << KeyName(key);
        EXPECT_EQ(session.Cursor(), (CellPosition{18, 48})) << "key " << KeyName(key);
    }
    // The prompt still takes its answers.
    ASSERT_TRUE(TypeKey(session, "m"));
    EXPECT_TRUE(session.WaitForRow(18, Trimmed(SOURCE_PROMPT) + " m")) << session.Dump();
}

TEST(PromptTest, TheSourceAnswerIsEchoedAtColumn48) {
    for (const char* answer : {"t", "m"}) {
        TerminalSession session;
        ASSERT_TRUE(ReachesSourcePrompt(session));
        ASSERT_TRUE(TypeKey(session, answer));
        ASSERT_TRUE(session.WaitUntil([&] { return session.Cursor().row == 19; }))
            << "answer " << answer << "\n"
            << session.Dump();
        EXPECT_EQ(session.Row(18).substr(47), answer) << session.Dump();
        EXPECT_EQ(session.Row(18).substr(0, 47), Trimmed(SOURCE_PROMPT) + " ") << session.Dump();
    }
}

TEST(PromptTest, OtherKeysAtTheDifficultyPromptAreDroppedWithoutATrace) {
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    ASSERT_TRUE(TypeKey(session, "t"));
    ASSERT_TRUE(session.WaitForRow(19, DIFFICULTY_PROMPT)) << session.Dump();
    for (const char* key : {"q", "E", "\r", "\x1b[B", "m"}) {
        EXPECT_TRUE(TypeKeyChangingNothing(session, key)) << "key " << KeyName(key);
    }
    ASSERT_TRUE(TypeKey(session, "e"));
    ASSERT_TRUE(session.WaitForRow(20, SPEED_PROMPT)) << session.Dump();
    // Only the answer stands at column 41, and the Easy puzzle is the one drawn.
    EXPECT_EQ(session.Row(19), Trimmed(DIFFICULTY_PROMPT) + " e") << session.Dump();
    EXPECT_TRUE(WaitForBoard(session, EASY_PUZZLE));
}

TEST(PromptTest, OtherKeysAtTheSpeedPromptAreIgnoredAndTheAnswerIsNotShown) {
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    ASSERT_TRUE(TypeKey(session, "m"));
    ASSERT_TRUE(session.WaitForRow(19, SPEED_PROMPT)) << session.Dump();
    for (const char* key : {"x", "E", "F", "\x1b[C", "y"}) {
        EXPECT_TRUE(TypeKeyChangingNothing(session, key)) << "key " << KeyName(key);
    }
    ASSERT_TRUE(TypeKey(session, "e"));
    std::string cells(EMPTY_BOARD);
    cells[0] = '>';
    ASSERT_TRUE(WaitForBoard(session, cells));
    EXPECT_TRUE(RowsBecome(session, 17, std::vector<std::string>(14, "")));
}

TEST(PromptTest, EscapeSequencesAreNoAnswersAtTheHardCopyAndRunAgainPrompts) {
    TerminalSession session;
    ASSERT_TRUE(SolveTestPuzzle(session, "e", EASY_SOLUTION));
    for (const char* key : {"\x1b[A", "\x1bOP", "\x1b[1;5D"}) {
        EXPECT_TRUE(TypeKeyChangingNothing(session, key)) << "hard copy, key " << KeyName(key);
    }
    ASSERT_TRUE(TypeKey(session, "n"));
    ASSERT_TRUE(session.WaitForRow(22, RUN_AGAIN_PROMPT)) << session.Dump();
    for (const char* key : {"\x1b[B", "\x1b[24~"}) {
        EXPECT_TRUE(TypeKeyChangingNothing(session, key)) << "run again, key " << KeyName(key);
    }
    session.Type("n");
    EXPECT_TRUE(EndsWith(session, 0, 0));
}

TEST(PromptTest, CtrlSpaceIsNoAnswerAnywhere) {
    // Ctrl+Space (also Ctrl+@ and Ctrl+2) sends NUL: a key press without a character.
    const std::string ctrlSpace(1, '\0');
    const struct {
        const char* place;
        const char* key;  // what takes the program there from the place before
        int row;          // and the row that shows it is there
        std::string text;
    } places[] = {
        {"source prompt", "", 18, std::string(SOURCE_PROMPT)},
        {"help screen", "h", 28, "   Hit any key to exit Help"},
        {"source prompt after help", "q", 18, std::string(SOURCE_PROMPT)},
        {"difficulty prompt", "t", 19, std::string(DIFFICULTY_PROMPT)},
        {"speed prompt", "e", 20, std::string(SPEED_PROMPT)},
        {"hard-copy prompt", "e", 20, std::string(HARD_COPY_PROMPT)},
        {"run-again prompt", "n", 22, std::string(RUN_AGAIN_PROMPT)},
        {"source prompt of the next run", "y", 18, std::string(SOURCE_PROMPT)},
        {"speed prompt with manual data", "m", 19, std::string(SPEED_PROMPT)},
        {"manual entry", "e", 5, BoardRowLine(">00000000")},
    };
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    for (const auto& at : places) {
        if (*at.key != '\0') {
            ASSERT_TRUE(TypeKey(session, at.key)) << "to the " << at.place;
        }
        ASSERT_TRUE(session.WaitForRow(at.row, at.text)) << "no " << at.place << ":\n"
                                                         << session.Dump();
        EXPECT_TRUE(TypeKeyChangingNothing(session, ctrlSpace)) << "at the " << at.place;
    }
    // Manual entry still waits at its first cell.
    ASSERT_TRUE(TypeKey(session, "5"));
    EXPECT_TRUE(session.WaitForRow(5, BoardRowLine("5>0000000"))) << session.Dump();
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
}

struct ColourCase {
    const char* what;
    int row;
    int column;
};

// Cells with text and blank cells the clear screen left, on the start screen.
const std::vector<ColourCase> START_SCREEN_CELLS = {
    {"title letter", 1, 7},       {"second title line", 2, 5},
    {"separator", 4, 5},          {"box bar", 5, 12},
    {"blank board cell", 6, 6},   {"prompt letter", 18, 2},
    {"blank row 3", 3, 1},        {"right of the board", 10, 60},
    {"below the prompt", 25, 40}, {"bottom-right corner", 30, 80},
};

TEST(PromptTest, EveryCellIsYellowOnBlue) {
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    for (const ColourCase& c : START_SCREEN_CELLS) {
        EXPECT_EQ(session.Foreground(c.row, c.column), YELLOW) << c.what;
        EXPECT_EQ(session.Background(c.row, c.column), BLUE) << c.what;
    }
    // A solved board's digits and the messages below it too.
    ASSERT_TRUE(TypeKey(session, "t"));
    ASSERT_TRUE(TypeKey(session, "e"));
    ASSERT_TRUE(session.WaitForRow(20, SPEED_PROMPT)) << session.Dump();
    ASSERT_TRUE(TypeKey(session, "e"));
    ASSERT_TRUE(session.WaitForRow(20, HARD_COPY_PROMPT)) << session.Dump();
    for (const ColourCase& c : std::vector<ColourCase>{{"solved digit", 5, 6},
                                                       {"solved message", 18, 1},
                                                       {"hard-copy prompt", 20, 2},
                                                       {"blank row 19", 19, 1}}) {
        EXPECT_EQ(session.Foreground(c.row, c.column), YELLOW) << c.what;
        EXPECT_EQ(session.Background(c.row, c.column), BLUE) << c.what;
    }
}

TEST(PromptTest, TheCursorStaysHiddenWhileTheProgramRuns) {
    TerminalSession session;
    ASSERT_TRUE(ReachesSourcePrompt(session));
    EXPECT_FALSE(session.CursorVisible()) << "at the source prompt";
    ASSERT_TRUE(TypeKey(session, "m"));
    EXPECT_FALSE(session.CursorVisible()) << "at the speed prompt";
    ASSERT_TRUE(TypeKey(session, "e"));
    EXPECT_FALSE(session.CursorVisible()) << "in manual entry";
    ASSERT_TRUE(TypeKey(session, "5"));
    EXPECT_FALSE(session.CursorVisible()) << "after a digit";
}

// Counts how often the whole title block was drawn.
std::size_t Frames(const std::string& output) {
    const std::string title = std::string(TITLE_LINE) + "\r\n";
    std::size_t frames = 0;
    for (std::size_t at = output.find(title); at != std::string::npos;
         at = output.find(title, at + 1)) {
        ++frames;
    }
    return frames;
}

struct SpeedCase {
    const char* key;
    std::size_t searchFrames;
};

TEST(PromptTest, EachSpeedDrawsAsMuchAsItShould) {
    // Easy takes 98 placements; fast mode draws the board twice after each of them, extra
    // fast draws nothing until the search ends.
    for (const SpeedCase& c : {SpeedCase{"e", 0}, SpeedCase{"f", 196}}) {
        TerminalSession session;
        ASSERT_TRUE(ReachesSourcePrompt(session));
        ASSERT_TRUE(TypeKey(session, "t"));
        ASSERT_TRUE(TypeKey(session, "e"));
        ASSERT_TRUE(session.WaitForRow(20, SPEED_PROMPT)) << session.Dump();
        const std::size_t framesBefore = Frames(session.Output());
        ASSERT_TRUE(TypeKey(session, c.key));
        ASSERT_TRUE(session.WaitForRow(20, HARD_COPY_PROMPT)) << "speed " << c.key;
        // The second load of the puzzle and the final board come on top of the search's.
        EXPECT_EQ(Frames(session.Output()) - framesBefore, c.searchFrames + 2) << "speed " << c.key;
        EXPECT_TRUE(WaitForBoard(session, EASY_SOLUTION)) << "speed " << c.key;
    }
}

}  // namespace
