// A terminal too small for a run: the program says so and waits, without drawing over it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/screen/screen_texts.h"
#include "tests/terminal/terminal_session.h"

namespace {

// 37 characters, so the line fits the 40 columns without wrapping.
constexpr char TOO_SMALL_20_BY_40[] = "Needs 22x48 (rows x cols), has 20x40.";

// Searches the whole screen, so a test need not know the row beforehand.
bool ScreenShows(const TerminalSession& session, const std::string& text) {
    return session.ScreenText().find(text) != std::string::npos;
}

// Gives the program's terminal a new size, as a window manager does; the kernel then sends the
// program SIGWINCH. The program's standard input is that terminal.
bool ResizeProgramTerminal(const TerminalSession& session, int rows, int columns) {
    // On Linux this path opens the very terminal the program reads from, so the size set here is
    // the one the program sees.
    const std::string path = "/proc/" + std::to_string(session.Pid()) + "/fd/0";
    // O_NOCTTY keeps that terminal from becoming the test process's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return false;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // The result is kept so that the descriptor is closed on failure too.
    const bool done = ::ioctl(fd, TIOCSWINSZ, &size) == 0;
    ::close(fd);
    return done;
}

TEST(SmallTerminalTest, WaitsWithOneLineAndStartsTheRunOnceTheWindowGrows) {
    TerminalSession session(SizedLaunch(20, 40));
    ASSERT_TRUE(session.WaitUntil([&] { return ScreenShows(session, TOO_SMALL_20_BY_40); }))
        << session.Dump();
    session.Type("t");
    // An absence proves something only once the program has had time to act on the key.
    ASSERT_TRUE(session.Settle());
    // Looks for the erase-display sequence in the output itself, as a clear could leave no trace
    // on the screen.
    EXPECT_EQ(session.Output().find("\x1b[2J"), std::string::npos)
        << "a key while too small starts nothing:\n"
        << session.Dump();
    EXPECT_EQ(session.Row(1), "") << "nothing drawn over the terminal:\n" << session.Dump();

    // 24x60 meets both minimums, 22 rows and 48 columns.
    ASSERT_TRUE(ResizeProgramTerminal(session, 24, 60));
    EXPECT_TRUE(session.WaitForRow(1, TITLE_LINE)) << "no run after the resize:\n"
                                                   << session.Dump();
    // No exit status within 200 ms means the program is still running.
    EXPECT_FALSE(session.WaitForExit(std::chrono::milliseconds(200)).has_value());
}

TEST(SmallTerminalTest, EachResizeRewritesTheOneLineInPlace) {
    TerminalSession session(SizedLaunch(20, 40));
    ASSERT_TRUE(session.WaitUntil([&] { return ScreenShows(session, TOO_SMALL_20_BY_40); }))
        << session.Dump();
    // The row is taken from the cursor, which rests on the notice's line, and every later notice
    // must stay on it.
    const int noticeRow = session.Cursor().row;
    ASSERT_EQ(session.Row(noticeRow), TOO_SMALL_20_BY_40) << session.Dump();
    struct Size {
        int rows;
        int columns;
    };
    // A longer line, a shorter one (so what the longer left behind must go), and two more.
    for (const Size size : {Size{21, 40}, Size{9, 40}, Size{21, 47}, Size{10, 45}}) {
        // Each size falls short in rows, columns or both: 21x47 by one of each. The notice for
        // 9x40 has 36 characters against 37 for 21x40, so an uncleared line would end in a second
        // full stop.
        const std::string line = "Needs 22x48 (rows x cols), has " + std::to_string(size.rows) +
                                 "x" + std::to_string(size.columns) + ".";
        ASSERT_TRUE(ResizeProgramTerminal(session, size.rows, size.columns));
        // All three conditions must hold in the same look at the screen. Columns count from 1, so
        // after 36 characters the cursor stands at column 37.
        const bool shown = session.WaitUntil([&] {
            return session.LastRowWithText() == noticeRow && session.Row(noticeRow) == line &&
                   session.Cursor() == CellPosition{noticeRow, static_cast<int>(line.size()) + 1};
        });
        EXPECT_TRUE(shown) << "not the one line \"" << line << "\" on row " << noticeRow << ":\n"
                           << session.Dump();
        for (int row = 1; row < noticeRow; ++row) {
            EXPECT_EQ(session.Row(row), "") << "row " << row << " after " << line;
        }
    }
}

TEST(SmallTerminalTest, XWhileWaitingEndsWithStatusZeroAndTheTerminalRestored) {
    // 30 rows are enough and 47 columns are one too few, so width alone makes the program wait.
    TerminalSession session(SizedLaunch(30, 47));
    ASSERT_TRUE(session.WaitUntil([&] { return ScreenShows(session, "has 30x47."); }))
        << session.Dump();
    session.Type("x");
    const std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << "x did not end the program:\n" << session.Dump();
    // The exit code can be read only from a normal exit; death by a signal stops the test here.
    ASSERT_TRUE(WIFEXITED(*status)) << "status " << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(session.CursorVisible());
    EXPECT_EQ(ModeDifferences(session.ModesAtStart(), session.CurrentModes()), "");
}

}  // namespace
