/*
 * Leads the user through repeated runs: choose a source, a difficulty for test data and a speed,
 * fill the board, solve it, report, and ask whether to go again. The steps talk through
 * ProgramState. Each answer overwrites keyText, so a step that depends on an answer must test it
 * before the next question; useTestData carries the source choice past that point. Leaving help
 * abandons the run and starts a new one from the cleared screen.
 */
#include "console/program_flow.h"

#include <array>
#include <string_view>

#include "console/board_display.h"
#include "console/console.h"
#include "console/run_screen_room.h"
#include "core/program_state.h"
#include "core/solver.h"
#include "input/manual_entry.h"
#include "input/test_puzzles.h"
#include "print/hard_copy.h"

namespace {

constexpr std::int32_t TEXT_COLOUR = 14;
constexpr std::int32_t BACKGROUND_COLOUR = 1;

constexpr std::string_view LINE_END = "\r\n";
constexpr std::string_view SOURCE_PROMPT = " Use Test data Manual data or Help [t,m or h]? ";
constexpr std::string_view DIFFICULTY_PROMPT = " Easy,Difficult,Hard, Xtreme (e,d,h,x)? ";
constexpr std::string_view SPEED_PROMPT = " Extra fast, Fast or Slow [e,f or s]? ";
constexpr std::string_view HARD_COPY_PROMPT = " Do you want a hard copy (y,n)? ";
constexpr std::string_view RUN_AGAIN_PROMPT = " Run again [y or n]? ";
constexpr std::string_view SOLVED_MESSAGE = "*** Sudoku Solved ***\r\n";
constexpr std::string_view UNSOLVABLE_MESSAGE = "--- Sudoku Unsolvable ---\r\n";

constexpr std::array<std::string_view, 28> HELP_ROWS = {
    "     *** Cellarithmics v1.3 ***",
    "",  // the second title line, written with its 7 leading blanks
    "",
    "   Choose (t)Test data,(m)Manual data",
    "   input or (h) for Help.",
    "",
    "   Choose (e)Extra fast,(f)Fast,(s)Slow",
    "   slow to see the changes more easily.",
    "   With test data Easy often solved in",
    "   under 1 second, eXtreme may take a",
    "   minute or two in fast mode and a very",
    "   long time in slow mode.",
    "   Extra fast solves any Sudoku in less",
    "   one second",
    "",
    "   If you have chosen to enter the data",
    "   manually then :-",
    "   Enter each number and 0 for a blank square.",
    "   Backspace to go back 1 square.",
    "   Illegal values will be ignored.",
    "",
    "   If it is not a valid Sudoku then the program",
    "   will report 'not solvable.",
    "   Hit x at any time to end the program.",
    "",
    "   After getting a solution you can make a hard copy.",
    "",
    "   Hit any key to exit Help",
};

void WaitForAnswer(ProgramState& state) { AssignText(state.keyText, WaitForKey()); }

void ShowHelp(ProgramState& state) {
    ClearScreen();
    for (std::size_t row = 0; row < HELP_ROWS.size(); ++row) {
        if (row == 1) {
            WriteText(std::string("       ").append(SUBTITLE_TEXT).append(LINE_END));
        } else {
            WriteText(std::string(HELP_ROWS[row]).append(LINE_END));
        }
    }
    WaitForAnswer(state);
}

// Any key not listed, capitals included, gives 0, which makes AskDifficulty wait for another.
Difficulty DifficultyOf(const std::string& key) {
    if (key == "e") return DIFFICULTY_EASY;
    if (key == "d") return DIFFICULTY_DIFFICULT;
    if (key == "h") return DIFFICULTY_HARD;
    if (key == "x") return DIFFICULTY_XTREME;
    return 0;
}

Speed SpeedOf(const std::string& key) {
    if (key == "f") return SPEED_FAST;
    if (key == "s") return SPEED_SLOW;
    if (key == "e") return SPEED_EXTRA_FAST;
    return SPEED_UNANSWERED;
}

// Asks where the puzzle comes from until "t" or "m"; false when the user asked for help.
bool AskSource(ProgramState& state) {
    // An unrecognised key draws the board and asks again; on true, keyText is still "t" or "m" for
    // Run to test.
    for (;;) {
        DrawBoard(state);
        WriteText(LINE_END);
        WriteText(SOURCE_PROMPT);
        WaitForAnswer(state);
        if (state.keyText == "h") {
            ShowHelp(state);
            return false;
        }
        if (state.keyText == "m" || state.keyText == "t") break;
    }
    // Holds for manual entry; AskDifficulty turns it to 1 when the answer was "t".
    state.useTestData = 0;
    // The terminal does not echo keys, so the accepted answer is written here.
    WriteText(state.keyText + std::string(LINE_END));
    return true;
}

void AskDifficulty(ProgramState& state) {
    state.useTestData = 1;
    WriteText(DIFFICULTY_PROMPT);
    do {
        WaitForAnswer(state);
        state.difficulty = 0;
        state.difficulty = DifficultyOf(state.keyText);
    } while (state.difficulty == 0);
    WriteText(state.keyText + std::string(LINE_END));
    LoadTestPuzzle(state);
}

void AskSpeed(ProgramState& state) {
    // The difficulty question adds a line to the screen, so the speed prompt sits one row lower
    // with test data.
    MoveCursor(state.useTestData == 1 ? 20 : 19, 1);
    // Keys typed ahead must not answer a question that is not yet on the screen.
    DrainKeys();
    WriteText(SPEED_PROMPT);
    do {
        WaitForAnswer(state);
        state.speed = SPEED_UNANSWERED;
        // Drops what was typed after the answer, so that it does not linger into board entry or
        // the search; keyText already holds the answer and is unaffected.
        DrainKeys();
        state.speed = SpeedOf(state.keyText);
    } while (state.speed == SPEED_UNANSWERED);
}

void ReportResult(ProgramState& state) {
    WriteText(LINE_END);
    if (state.result == RESULT_SOLVED) {
        WriteText(SOLVED_MESSAGE);
        WriteText(LINE_END);
        WriteText(HARD_COPY_PROMPT);
        WaitForAnswer(state);
        // Any key other than "y" counts as no.
        if (state.keyText == "y") PrintHardCopy(state);
        WriteText(LINE_END);
    } else {
        WriteText(UNSOLVABLE_MESSAGE);
    }
    WriteText(LINE_END);
    WriteText(RUN_AGAIN_PROMPT);
    WaitForAnswer(state);
    // Leaves keyText alone, so RepeatRuns still finds the run-again answer there.
    DrainKeys();
}

// One run from the cleared screen to the run-again answer; false when the user left for help.
bool Run(ProgramState& state, const BoardFilledObserver& boardFilled) {
    WaitForRoomToRun();
    SetTextColors(TEXT_COLOUR, BACKGROUND_COLOUR);
    ClearScreen();
    // Comes before AskSource, which draws the board from this state.
    ResetRunState(state);
    if (!AskSource(state)) return false;
    // Must be tested before AskSpeed, whose answer replaces the source letter.
    if (state.keyText == "t") AskDifficulty(state);
    AskSpeed(state);
    ClearScreen();
    // By now keyText holds the speed answer, so the source is read from useTestData.
    if (state.useTestData == 1) {
        LoadTestPuzzle(state);
    } else {
        EnterBoard(state);
    }
    // The observer may be empty; when given, it sees the filled board before the search changes
    // it.
    if (boardFilled) boardFilled(state);
    SolveBoard(state);
    DrawBoard(state);
    ReportResult(state);
    return true;
}

}  // namespace

void RunProgram(ProgramState& state) {
    OpenConsole();
    RepeatRuns(state);
}

void RepeatRuns(ProgramState& state, const BoardFilledObserver& boardFilled) {
    for (;;) {
        // After help, keyText holds whatever key closed it, not a run-again answer, so the test
        // below is skipped.
        if (!Run(state, boardFilled)) continue;
        if (state.keyText != "y") EndProgram();
    }
}
