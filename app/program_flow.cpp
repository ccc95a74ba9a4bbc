#include "app/program_flow.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/puzzle_generator.h"
#include "app/room_to_run.h"
#include "console/board_display.h"
#include "console/console.h"
#include "console/line_end.h"
#include "console/status_row.h"
#include "core/program_state.h"
#include "core/solver.h"
#include "core/text_field.h"
#include "input/manual_entry.h"
#include "input/puzzle_text.h"
#include "input/test_puzzles.h"
#include "print/hard_copy.h"
#include "watch/search_controls.h"
#include "watch/status_fields.h"

namespace {

constexpr std::string_view SOURCE_PROMPT = " Use Test data Manual data or Help [t,m or h]? ";
constexpr std::string_view DIFFICULTY_PROMPT = " Easy,Difficult,Hard, Xtreme (e,d,h,x)? ";
constexpr std::string_view SPEED_PROMPT = " Extra fast, Fast or Slow [e,f or s]? ";
constexpr std::string_view HARD_COPY_PROMPT = " Do you want a hard copy (y,n)? ";
constexpr std::string_view RUN_AGAIN_PROMPT = " Run again [y or n]? ";
constexpr std::string_view SOLVED_MESSAGE = "*** Sudoku Solved ***";
constexpr std::string_view UNSOLVABLE_MESSAGE = "--- Sudoku Unsolvable ---";

constexpr std::array<std::string_view, 28> HELP_ROWS = {
    "     *** Cellarithmics v1.3 ***",
    "       Watch the search solve",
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

// The help screen's second row is the board's second title line, further in.
static_assert(HELP_ROWS[1].substr(0, 7) == "       " && HELP_ROWS[1].substr(7) == SUBTITLE_TEXT);

// Waits for a key that yields a character and keeps it in `keyText`, the one answer compared.
void WaitForAnswer(ProgramState& state) { AssignText(state.keyText, WaitForKey()); }

// Clears the screen, writes the 28 help rows and waits for one key, which leaves help; nothing
// is drained, so a key typed behind it waits for the next question.
void ShowHelp(ProgramState& state) {
    ClearScreen();
    for (const std::string_view row : HELP_ROWS) {
        WriteText(row);
        WriteText(LINE_END);
    }
    WaitForAnswer(state);
}

// The difficulty an answer chooses, or 0, the record's "no valid answer yet", for any other key.
Difficulty DifficultyOf(const std::string& key) {
    if (key == "e") return DIFFICULTY_EASY;
    if (key == "d") return DIFFICULTY_DIFFICULT;
    if (key == "h") return DIFFICULTY_HARD;
    if (key == "x") return DIFFICULTY_XTREME;
    return 0;
}

// The speed an answer chooses, or SPEED_UNANSWERED, "no valid answer yet", for any other key.
Speed SpeedOf(const std::string& key) {
    if (key == "f") return SPEED_FAST;
    if (key == "s") return SPEED_SLOW;
    if (key == "e") return SPEED_EXTRA_FAST;
    return SPEED_UNANSWERED;
}

// Asks where the puzzle comes from until "t" or "m"; false when the user asked for help.
bool AskSource(ProgramState& state) {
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
    state.useTestData = 0;
    WriteText(state.keyText + std::string(LINE_END));
    return true;
}

// Asks for the built-in puzzle until "e", "d", "h" or "x", echoes it and loads the puzzle, which
// stands on the screen while the speed is asked; other keys are dropped without a trace.
void AskDifficulty(ProgramState& state) {
    state.useTestData = 1;
    WriteText(DIFFICULTY_PROMPT);
    do {
        WaitForAnswer(state);
        state.difficulty = DifficultyOf(state.keyText);
    } while (state.difficulty == 0);
    WriteText(state.keyText + std::string(LINE_END));
    LoadTestPuzzle(state);
}

// Copies the board of --puzzle into the state, lists its blank cells and draws it, as a
// built-in puzzle is loaded.
void LoadGivenPuzzle(ProgramState& state, const PuzzleCells& puzzle) {
    std::string cells;
    for (const std::uint8_t cell : puzzle) cells += static_cast<char>('0' + cell);
    LoadPuzzleText(state, cells);
    DrawBoard(state);
}

// Drops what was typed ahead, asks for the speed at `row` until "e", "f" or "s" and drains
// after each key read; the answer is not shown.
void AskSpeed(ProgramState& state, std::int32_t row) {
    MoveCursor(row, 1);
    DrainKeys();
    WriteText(SPEED_PROMPT);
    do {
        WaitForAnswer(state);
        DrainKeys();
        state.speed = SpeedOf(state.keyText);
    } while (state.speed == SPEED_UNANSWERED);
}

// Waits for the answer to a question after the search; with --controls the keys that steer a
// search answer nothing here, so that those pressed while it ended leave the question standing.
void WaitForAnswerAfterSearch(ProgramState& state) {
    do {
        WaitForAnswer(state);
    } while (state.controls == 1 && SteersTheSearch(state.keyText));
}

// Writes the outcome under the board; after a solution offers the hard copy, prints it on
// "y" (with --controls the status row then says what became of it), then asks whether to run
// again and leaves that answer in `keyText`.
void ReportResult(ProgramState& state) {
    WriteText(LINE_END);
    if (state.result == RESULT_SOLVED) {
        WriteText(SOLVED_MESSAGE);
        WriteText(LINE_END);
        WriteText(LINE_END);
        WriteText(HARD_COPY_PROMPT);
        WaitForAnswerAfterSearch(state);
        if (state.keyText == "y") {
            const PrintOutcome printed = PrintHardCopy(state);
            // Only with --controls does the screen tell what became of the hard copy.
            if (state.controls == 1) WriteStatusRow(HardCopyStatusFields(state, printed));
        }
        WriteText(LINE_END);
    } else {
        WriteText(UNSOLVABLE_MESSAGE);
        WriteText(LINE_END);
    }
    WriteText(LINE_END);
    WriteText(RUN_AGAIN_PROMPT);
    WaitForAnswerAfterSearch(state);
    DrainKeys();
}

// Waits until the screen has room for a run, which from then on holds the screen to that size,
// then clears the screen in the run's colours and resets the record for the run.
void StartRun(ProgramState& state, const WatchOptions& options) {
    // The wait before a run answers resizes itself; the run then holds the screen to its size.
    const ScreenSize needed = RunScreenSize(options.controls);
    KeepRoomFor({}, nullptr);
    WaitForRoomToRun(needed);
    KeepRoomFor(needed, TooSmallMessage);
    SetTextColors(TEXT_COLOUR, BACKGROUND_COLOUR);
    ClearScreen();
    ResetRunState(state);
}

// Asks where the puzzle comes from, which built-in one, and the speed; false when the user
// asked for help instead. A puzzle given on the command line stands on the screen at once, and
// only the speed is asked, on row 18, where the first question stands otherwise.
bool AskQuestions(ProgramState& state, const WatchOptions& options) {
    std::int32_t speedRow = 18;
    if (options.puzzle) {
        state.useTestData = 0;
        LoadGivenPuzzle(state, *options.puzzle);
    } else {
        if (!AskSource(state)) return false;
        if (state.keyText == "t") AskDifficulty(state);
        speedRow = state.useTestData == 1 ? 20 : 19;
    }
    AskSpeed(state, speedRow);
    return true;
}

// Clears the screen and fills the board for the search: the given or built-in puzzle loaded
// again, or the one the user types in.
void FillBoard(ProgramState& state, const WatchOptions& options) {
    ClearScreen();
    if (options.puzzle) {
        LoadGivenPuzzle(state, *options.puzzle);
    } else if (state.useTestData == 1) {
        LoadTestPuzzle(state);
    } else {
        EnterBoard(state);
    }
}

// One run from the cleared screen to the run-again answer; false when the user left for help.
// With --puzzle new each run watches a puzzle made for it.
bool Run(ProgramState& state, const WatchOptions& given) {
    WatchOptions options = given;
    if (options.freshPuzzle) options.puzzle = FreshPuzzle(options.freshGrade);
    StartRun(state, options);
    if (!AskQuestions(state, options)) return false;
    FillBoard(state, options);
    SearchControls controls(state);
    SolveBoard(state, controls.Steers() ? &controls : nullptr);
    DrawBoard(state);
    if (options.controls) {
        WriteStatusRow(ResultStatusFields(state));
        // Keys typed to steer the search as it ended answer no question after it.
        DrainKeys();
    }
    ReportResult(state);
    return true;
}

}  // namespace

void RunProgram(ProgramState& state, const WatchOptions& options) {
    OpenConsole();
    RepeatRuns(state, options);
}

void RepeatRuns(ProgramState& state, const WatchOptions& options) {
    state.controls = options.controls ? 1 : 0;
    for (;;) {
        if (!Run(state, options)) continue;
        if (state.keyText != "y") EndProgram();
    }
}
