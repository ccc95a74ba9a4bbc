// --puzzle in a terminal: the given board stands at once and the speed is asked; a PUZZLE that
// is no puzzle is one line on standard error before the terminal is touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/screen/screen_steps.h"
#include "tests/screen/screen_texts.h"
#include "tests/terminal/terminal_session.h"

namespace {

// A file of puzzle lines in a folder of its own, removed afterwards.
class PuzzleFile {
public:
    explicit PuzzleFile(const std::string& text) {
        // mkdtemp writes the folder's unique name over the six X's, so the pattern must be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/cellarithmics-screen-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) folder_ = pattern;
        path_ = folder_ + "/puzzles.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a program is started to read it.
        std::ofstream(path_) << text;
    }
    // The file goes first, because rmdir removes only an empty folder.
    ~PuzzleFile() {
        ::unlink(path_.c_str());
        ::rmdir(folder_.c_str());
    }
    // A copy would name the same folder, and whichever object was destroyed first would delete it
    // under the other.
    PuzzleFile(const PuzzleFile&) = delete;
    PuzzleFile& operator=(const PuzzleFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

const std::string PUZZLES = "# Easy, then Xtreme\n\n" + std::string(EASY_PUZZLE) + "\n" +
                            std::string(XTREME_PUZZLE) + "\n" + std::string(80, '0') + "\n";

// The caller's pointer owns the session; the returned reference is good only until that pointer is
// reset or goes out of scope.
TerminalSession& Launched(std::unique_ptr<TerminalSession>& session, const std::string& puzzle) {
    LaunchOptions options;
    options.arguments = {"--puzzle", puzzle};
    session = std::make_unique<TerminalSession>(options);
    return *session;
}

// The given board on rows 1 to 16 and the speed question on row 18, awaiting its answer.
testing::AssertionResult AsksTheSpeedUnder(TerminalSession& session, std::string_view cells) {
    testing::AssertionResult shown =
        RowsBecome(session, 1, RunScreen(cells, SPEED_PROMPT, "", "", ""));
    // The cursor is looked at only when the rows match, so a failed row comparison keeps its own
    // message.
    if (shown && session.Cursor() != CellPosition{18, 39}) {
        shown = testing::AssertionFailure() << "the speed is not awaited at row 18, column 39:\n"
                                            << session.Dump();
    }
    return shown;
}

TEST(PuzzleOptionScreenTest, ALineFileOrFileLineIsDrawnAndTheSpeedAskedAtOnce) {
    const PuzzleFile file(PUZZLES);
    struct Case {
        std::string name;
        std::string puzzle;
        std::string_view cells;
    };
    // A path without a number stands for the first puzzle in the file, here Easy; ":2" picks
    // Xtreme.
    const std::vector<Case> cases = {
        {"a line", std::string(XTREME_PUZZLE), XTREME_PUZZLE},
        {"a FILE", file.Path(), EASY_PUZZLE},
        {"FILE:2", file.Path() + ":2", XTREME_PUZZLE},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, the owner ends each session before the next case starts its
        // own.
        std::unique_ptr<TerminalSession> owner;
        TerminalSession& session = Launched(owner, c.puzzle);
        EXPECT_TRUE(AsksTheSpeedUnder(session, c.cells)) << c.name;
        EXPECT_TRUE(TypeKeyChangingNothing(session, "t")) << c.name << ": no source answer here";
        ASSERT_TRUE(TypeKey(session, "e")) << c.name;
        ASSERT_TRUE(session.WaitForRow(20, HARD_COPY_PROMPT)) << c.name << "\n" << session.Dump();
        EXPECT_EQ(session.Row(18), SOLVED_MESSAGE) << c.name;
    }
}

// The second run must come back to the speed question on row 18 with the givens drawn again,
// neither asking for a source nor keeping the solved digits of the first run.
TEST(PuzzleOptionScreenTest, RunAgainOffersTheSamePuzzleFromTheSpeedQuestion) {
    std::unique_ptr<TerminalSession> owner;
    TerminalSession& session = Launched(owner, std::string(EASY_PUZZLE));
    ASSERT_TRUE(AsksTheSpeedUnder(session, EASY_PUZZLE));
    ASSERT_TRUE(TypeKey(session, "f"));
    ASSERT_TRUE(session.WaitForRow(20, HARD_COPY_PROMPT)) << session.Dump();
    EXPECT_TRUE(
        RowsBecome(session, 1, RunScreen(EASY_SOLUTION, SOLVED_MESSAGE, "", HARD_COPY_PROMPT, "")));
    ASSERT_TRUE(TypeKey(session, "n"));
    ASSERT_TRUE(session.WaitForRow(22, RUN_AGAIN_PROMPT)) << session.Dump();
    ASSERT_TRUE(TypeKey(session, "y"));
    EXPECT_TRUE(AsksTheSpeedUnder(session, EASY_PUZZLE)) << "the second run";
    ASSERT_TRUE(TypeKey(session, "e"));
    ASSERT_TRUE(session.WaitForRow(20, HARD_COPY_PROMPT)) << session.Dump();
    ASSERT_TRUE(TypeKey(session, "n"));
    ASSERT_TRUE(session.WaitForRow(22, RUN_AGAIN_PROMPT)) << session.Dump();
    session.Type("n");
    EXPECT_TRUE(EndsWith(session, 0, 0));
    // This comes after EndsWith because the terminal can be compared with its first state only
    // once the program has ended.
    EXPECT_TRUE(LeftTerminalAsFound(session));
}

TEST(PuzzleOptionScreenTest, APuzzleThatIsNoPuzzleIsOneLineAndStatusTwoBeforeTheTerminal) {
    const PuzzleFile file(PUZZLES);
    struct Case {
        std::string name;
        std::string puzzle;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"a short line", std::string(EASY_PUZZLE).substr(1),
         "cellarithmics: --puzzle: 80 characters, not 81"},
        {"a wrong character", std::string(EASY_PUZZLE).replace(4, 1, "?"),
         "cellarithmics: --puzzle: '?' in column 5"},
        {"clashing givens", "77" + std::string(79, '0'),
         "cellarithmics: --puzzle: givens clash: 7 twice in row 1"},
        {"a FILE that is not there", "/nonexistent/puzzles.txt",
         "cellarithmics: '/nonexistent/puzzles.txt': No such file or directory"},
        {"FILE:N past its puzzle lines", file.Path() + ":4",
         "cellarithmics: '" + file.Path() + "': 3 puzzles, no puzzle 4"},
        {"FILE:N that is no puzzle", file.Path() + ":3", file.Path() + ":5: 80 characters, not 81"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TerminalSession> owner;
        TerminalSession& session = Launched(owner, c.puzzle);
        // The end is awaited first, so that the output compared next is complete. That comparison
        // covers all that was written, so a single escape sequence or drawn row would fail it.
        EXPECT_TRUE(EndsWith(session, 2, 0)) << c.name;
        // The terminal is in the modes it was made with, which put CR LF for a line end.
        EXPECT_EQ(session.Output(), c.line + "\r\n") << c.name;
        EXPECT_EQ(ModeDifferences(session.ModesAtStart(), session.CurrentModes()), "") << c.name;
    }
}

}  // namespace
