/*
 * Drives the program through a terminal session and turns what the screen shows into gtest results
 * that carry a dump on failure. The longer paths are built from the short ones: they begin with
 * ReachesSourcePrompt, so they need a session still on its way to the start screen, and go on only
 * while the last step worked, which makes the first failure the one returned. Screen comparisons
 * go through RowsAre, and RowsBecome adds the waiting. EndsWith and LeftTerminalAsFound judge the
 * end of a run and belong in that order, since the terminal is restored only on the way out.
 */
#include "tests/screen/screen_steps.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "tests/screen/screen_texts.h"

namespace {

constexpr std::string_view RESET_COLOURS = "\x1b[0m";
constexpr std::string_view RUN_COLOURS = "\x1b[93;44m";
constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";
constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";

// True when `later` was written after the last `earlier` (or `earlier` never was).
bool WrittenLast(const std::string& output, std::string_view later, std::string_view earlier) {
    // The last occurrences are compared: in hide, show, hide the final hide comes after the show,
    // so the answer is false. It is also false when `later` was not written at all, even if
    // `earlier` was not either.
    const std::size_t laterAt = output.rfind(later);
    if (laterAt == std::string::npos) return false;
    const std::size_t earlierAt = output.rfind(earlier);
    return earlierAt == std::string::npos || earlierAt < laterAt;
}

// Takes the raw status of a wait call, not an exit code; the macros must say which kind it is
// before a number is drawn from it.
std::string DescribeStatus(int status) {
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "died by signal " + std::to_string(WTERMSIG(status));
    return "wait status " + std::to_string(status);
}

// The first cell from row `from` down whose background is not the terminal's own; row 0 when
// there is none.
CellPosition FirstCellPaintedBelow(const TerminalSession& session, int from) {
    for (int row = std::max(from, 1); row <= session.Rows(); ++row) {
        for (int column = 1; column <= session.Columns(); ++column) {
            // -1 is the session's value for the default background; palette colours count from 0.
            if (session.Background(row, column) != -1) return {row, column};
        }
    }
    return {};
}

}  // namespace

std::string KeyName(std::string_view key) {
    std::string name;
    for (const char byte : key) {
        // Through unsigned char, a byte above 127 keeps its value instead of turning negative and
        // being taken for a control character.
        const auto code = static_cast<unsigned char>(byte);
        // ESC is below 32 too, so it has to be tested before the general rule, which would write
        // it as ^[.
        if (code == 27) {
            name += "ESC";
        } else if (code == 127) {
            name += "DEL";
        } else if (code < 32) {
            name += '^';
            // Adding 64 gives the letter of the control key: code 3 becomes 67, the letter C, so
            // the name is ^C.
            name += static_cast<char>(code + 64);
        } else {
            name += byte;
        }
    }
    return name;
}

testing::AssertionResult ReachesSourcePrompt(TerminalSession& session) {
    // The cursor position is part of the condition, so the prompt counts as shown only when the
    // output position is already behind it and the first key can be typed.
    const bool shown = session.WaitUntil([&] {
        return session.Row(18) == Trimmed(SOURCE_PROMPT) &&
               session.Cursor() == CellPosition{18, 48};
    });
    if (!shown) return testing::AssertionFailure() << "no start screen:\n" << session.Dump();
    return testing::AssertionSuccess();
}

testing::AssertionResult TypeKey(TerminalSession& session, std::string_view key) {
    // Taken before the key is sent, so the message shows the screen on which the key had no
    // effect.
    const std::string before = session.Dump();
    if (!session.TypeAndWaitForChange(key)) {
        return testing::AssertionFailure()
               << "the screen did not change after key " << KeyName(key) << ":\n"
               << before;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult TypeKeys(TerminalSession& session, std::string_view keys) {
    for (std::size_t index = 0; index < keys.size(); ++index) {
        // The keys are cut into single bytes, so a key that sends several, such as an arrow, has
        // to go through TypeKey instead.
        testing::AssertionResult typed = TypeKey(session, keys.substr(index, 1));
        if (!typed) return typed << "(key " << index + 1 << " of \"" << keys << "\")";
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult TypeKeyChangingNothing(TerminalSession& session, std::string_view key) {
    // Output still on its way from an earlier key would otherwise be blamed on this one.
    if (!session.Settle()) {
        return testing::AssertionFailure() << "the program never went quiet:\n" << session.Dump();
    }
    const std::string screen = session.ScreenText();
    const std::string dump = session.Dump();
    const CellPosition cursor = session.Cursor();
    session.Type(key);
    if (!session.Settle()) {
        return testing::AssertionFailure() << "key " << KeyName(key) << " was never taken";
    }
    // A wait of zero only asks whether the program has already ended. It is asked separately
    // because an ended program can leave the screen just as it was.
    if (session.WaitForExit(std::chrono::milliseconds(0))) {
        return testing::AssertionFailure() << "the program ended at key " << KeyName(key);
    }
    if (session.ScreenText() != screen || session.Cursor() != cursor) {
        return testing::AssertionFailure() << "key " << KeyName(key) << " changed the screen from\n"
                                           << dump << "to\n"
                                           << session.Dump();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult RowsAre(const TerminalSession& session, int firstRow,
                                 const std::vector<std::string>& expected) {
    testing::AssertionResult result = testing::AssertionSuccess();
    bool differs = false;
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const int row = firstRow + static_cast<int>(index);
        const std::string want = Trimmed(expected[index]);
        const std::string got = session.Row(row);
        if (got == want) continue;
        // Text streamed into a success does not make it a failure, so the first difference
        // replaces the result. Later ones are only added to it; replacing it again would lose the
        // rows reported before.
        if (!differs) result = testing::AssertionFailure();
        differs = true;
        result << "row " << row << " reads \"" << got << "\" instead of \"" << want << "\"\n";
    }
    if (differs) result << "screen:\n" << session.Dump();
    return result;
}

testing::AssertionResult RowsBecome(TerminalSession& session, int firstRow,
                                    const std::vector<std::string>& expected) {
    // The outcome of the wait is dropped on purpose: the comparison after it gives the same
    // verdict and, when time ran out, names the rows that differ.
    session.WaitUntil([&] { return static_cast<bool>(RowsAre(session, firstRow, expected)); });
    return RowsAre(session, firstRow, expected);
}

std::vector<std::string> RunScreen(std::string_view cells, std::string_view row18,
                                   std::string_view row19, std::string_view row20,
                                   std::string_view row22) {
    const auto frame = BoardFrame(cells);
    std::vector<std::string> rows(frame.begin(), frame.end());
    // The frame fills rows 1 to 16, and resizing adds 14 empty rows. Screen rows count from 1 and
    // the vector from 0, so row 18 is rows[17].
    rows.resize(30);
    rows[17] = row18;
    rows[18] = row19;
    rows[19] = row20;
    rows[21] = row22;
    return rows;
}

testing::AssertionResult WaitForBoard(TerminalSession& session, std::string_view cells) {
    const auto frame = BoardFrame(cells);
    return RowsBecome(session, 1, {frame.begin(), frame.end()});
}

testing::AssertionResult SolveTestPuzzle(TerminalSession& session, std::string_view difficulty,
                                         std::string_view expectedSolution) {
    testing::AssertionResult step = ReachesSourcePrompt(session);
    if (step) step = TypeKey(session, "t");
    if (step) step = TypeKey(session, difficulty);
    if (step && !session.WaitForRow(20, SPEED_PROMPT)) {
        step = testing::AssertionFailure() << "no speed prompt:\n" << session.Dump();
    }
    if (step) step = TypeKey(session, "e");
    // The hard-copy prompt takes over row 20 from the speed prompt. Waiting for it first means the
    // board is compared only when the program has moved on from solving.
    if (step && !session.WaitForRow(20, HARD_COPY_PROMPT)) {
        step = testing::AssertionFailure() << "no hard-copy prompt:\n" << session.Dump();
    }
    if (step) step = WaitForBoard(session, expectedSolution);
    return step;
}

testing::AssertionResult ReachXtremeSearch(TerminalSession& session, std::string_view speed) {
    testing::AssertionResult step = ReachesSourcePrompt(session);
    if (step) step = TypeKey(session, "t");
    if (step) step = TypeKey(session, "x");
    if (step && !session.WaitForRow(20, SPEED_PROMPT)) {
        step = testing::AssertionFailure() << "no speed prompt:\n" << session.Dump();
    }
    if (!step) return step;
    // Type is used instead of TypeKey because a mere change of the screen is not enough here; the
    // wait below says what has to be seen.
    session.Type(speed);
    const std::string puzzleRow1 = BoardRowLine(XTREME_PUZZLE.substr(0, 9));
    // Screen row 5 is the first row of cells. An empty row 18 shows that the prompts are gone, and
    // a row 5 that differs from the puzzle's own first nine cells shows that the search has placed
    // something there.
    if (!session.WaitUntil(
            [&] { return session.Row(18).empty() && session.Row(5) != puzzleRow1; })) {
        return testing::AssertionFailure() << "the search shows nothing:\n" << session.Dump();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult StartManualEntry(TerminalSession& session) {
    testing::AssertionResult step = ReachesSourcePrompt(session);
    if (step) step = TypeKey(session, "m");
    // Manual data brings no difficulty question, so the speed prompt stands on row 19, one row
    // higher than with test data.
    if (step && !session.WaitForRow(19, SPEED_PROMPT)) {
        step = testing::AssertionFailure() << "no speed prompt:\n" << session.Dump();
    }
    if (step) step = TypeKey(session, "e");
    // The > marks the cell that takes the next digit, and the zeros stand for blanks.
    if (step && !session.WaitForRow(5, BoardRowLine(">00000000"))) {
        step = testing::AssertionFailure() << "no entry cursor:\n" << session.Dump();
    }
    return step;
}

testing::AssertionResult EnterManualBoard(TerminalSession& session, std::string_view digits) {
    // Refused before any key is typed, so a wrong length in a test is not mistaken for a fault on
    // the screen.
    if (digits.size() != 81) return testing::AssertionFailure() << "a board has 81 cells";
    testing::AssertionResult step = StartManualEntry(session);
    if (step) step = TypeKeys(session, digits);
    return step;
}

testing::AssertionResult EndsWith(TerminalSession& session, int exitCode, int signalNumber) {
    const std::optional<int> status = session.WaitForExit();
    if (!status) {
        return testing::AssertionFailure() << "the program did not end:\n" << session.Dump();
    }
    // A positive signal number decides alone and `exitCode` is then ignored. EndsWith(session, 0,
    // 0) asks for a normal exit with status 0, so a program killed by a signal fails it.
    const bool asWanted = signalNumber > 0
                              ? WIFSIGNALED(*status) && WTERMSIG(*status) == signalNumber
                              : WIFEXITED(*status) && WEXITSTATUS(*status) == exitCode;
    if (!asWanted) {
        return testing::AssertionFailure()
               << "the program " << DescribeStatus(*status) << "; wanted "
               << (signalNumber > 0 ? "signal " + std::to_string(signalNumber)
                                    : "status " + std::to_string(exitCode));
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult LeftTerminalAsFound(TerminalSession& session) {
    testing::AssertionResult result = testing::AssertionSuccess();
    bool failed = false;
    // Turns the result into a failure at the first fault and hands back the same object
    // afterwards, so that all faults are gathered in one message instead of stopping at the first.
    const auto fail = [&]() -> testing::AssertionResult& {
        if (!failed) result = testing::AssertionFailure();
        failed = true;
        return result;
    };
    const std::string differences = ModeDifferences(session.ModesAtStart(), session.CurrentModes());
    if (!differences.empty()) fail() << "modes not restored: " << differences << "\n";
    if (!session.CursorVisible()) fail() << "the cursor is still hidden\n";
    // Looks at the bytes written, where the check above looks at the resulting state. It also
    // fails when the program never wrote the show sequence.
    if (!WrittenLast(session.Output(), SHOW_CURSOR, HIDE_CURSOR)) {
        fail() << "ESC[?25h is not written after the last ESC[?25l\n";
    }
    if (!WrittenLast(session.Output(), RESET_COLOURS, RUN_COLOURS)) {
        fail() << "ESC[0m is not written after the last colour setting\n";
    }
    if (session.Cursor().column != 1) fail() << "the shell's prompt would not start a row\n";
    // Being level with the last text row already fails: with text down to row 20 the cursor must
    // be on row 21 or lower.
    if (session.Cursor().row <= session.LastRowWithText()) {
        fail() << "the shell's prompt would land on row " << session.Cursor().row
               << ", inside what the program drew (down to row " << session.LastRowWithText()
               << ")\n";
    }
    // The search starts at the cursor's own row, because the shell's next output begins there;
    // colours left higher up are not looked at.
    const CellPosition painted = FirstCellPaintedBelow(session, session.Cursor().row);
    if (painted.row > 0) {
        fail() << "row " << painted.row << ", column " << painted.column
               << ", where the shell writes, keeps background colour "
               << session.Background(painted.row, painted.column) << "\n";
    }
    if (failed) result << "screen:\n" << session.Dump();
    return result;
}

testing::AssertionResult WroteNoTextSince(const TerminalSession& session, std::size_t offset) {
    const std::string& output = session.Output();
    std::size_t at = offset;
    while (at < output.size()) {
        const char byte = output[at];
        if (byte == '\r' || byte == '\n') {
            // Only sequences that open with ESC[ are skipped. Any other escape, and even a blank,
            // is reported as text.
            ++at;
        } else if (byte == '\x1b' && at + 1 < output.size() && output[at + 1] == '[') {
            // Parameters are passed over up to the final byte, which lies between 0x40 and 0x7e.
            // In ESC[0m the 0 is 0x30 and is skipped, the m is 0x6d and ends the sequence, and the
            // step after the loop moves past it. A sequence cut off by the end of the output is
            // not counted as text.
            at += 2;
            while (at < output.size() && (output[at] < 0x40 || output[at] > 0x7e)) ++at;
            ++at;
        } else {
            return testing::AssertionFailure()
                   << "text written on the way out: \"" << KeyName(output.substr(at)) << "\"";
        }
    }
    return testing::AssertionSuccess();
}
