// When the program flow reads keys and when it drops them: each row makes keys arrive at one
// moment of a run (at a wait, while a text is written, or right after a key was read) and
// states what the run then does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "core/program_state.h"
#include "test_support.h"
#include "tests/support/scripted_device.h"

namespace {

constexpr char RUN_START[] = "\x1b[93;44m\x1b[2J\x1b[H";
constexpr char CLEAR_SCREEN[] = "\x1b[2J";
constexpr char SOURCE_PROMPT[] = " Use Test data Manual data or Help [t,m or h]? ";
constexpr char DIFFICULTY_PROMPT[] = " Easy,Difficult,Hard, Xtreme (e,d,h,x)? ";
constexpr char SPEED_PROMPT[] = " Extra fast, Fast or Slow [e,f or s]? ";
constexpr char HARD_COPY_PROMPT[] = " Do you want a hard copy (y,n)? ";
constexpr char SOLVED_MESSAGE[] = "*** Sudoku Solved ***";
constexpr char HELP_LAST_ROW[] = "   Hit any key to exit Help";
// Row 1 of the Easy puzzle as drawn: written only once Easy is loaded.
constexpr char EASY_ROW_1[] = "    |    4 |    8 |  5 7 |";

// Set before each flow; a hard copy replaces it with the default printer's name, which is
// empty here because the print system cannot be reached.
constexpr char NO_HARD_COPY_YET[] = "no hard copy asked for";

// Keys as the terminal decodes them: Ctrl+Space sends NUL, an arrow an escape sequence.
const std::string CTRL_SPACE = DecodeKey(std::string(1, '\0'));
const std::string ARROW_UP = DecodeKey("\x1b[A");

// Hard copies in these tests go to a print system that does not exist, so that nothing is
// ever printed and the answer "none" comes at once.
class NoPrintSystem : public testing::Environment {
public:
    void SetUp() override {
        ::setenv("CUPS_SERVER", "/nonexistent/cellarithmics-test.sock", 1);
        ::unsetenv("LPDEST");
        ::unsetenv("PRINTER");
    }
};

[[maybe_unused]] testing::Environment* const noPrintSystem =
    testing::AddGlobalTestEnvironment(new NoPrintSystem);

// The letter echoed right after the last `prompt` in `run`, or "-" when none was.
std::string Echoed(const std::string& run, const std::string& prompt) {
    const std::size_t at = run.rfind(prompt);
    if (at == std::string::npos) return "-";
    const std::string echo = run.substr(at + prompt.size(), 3);
    if (echo.size() != 3 || echo.compare(1, 2, "\r\n") != 0) return "-";
    return echo.substr(0, 1);
}

std::string SpeedName(Speed speed) {
    if (speed == SPEED_EXTRA_FAST) return "e";
    if (speed == SPEED_FAST) return "f";
    if (speed == SPEED_SLOW) return "s";
    return "?";
}

std::string ResultName(SolveResult result) {
    if (result == RESULT_SOLVED) return "solved";
    if (result == RESULT_UNSOLVABLE) return "unsolvable";
    return "no result";
}

// What a flow did, in words: how many runs, help screens and source prompts it showed; the
// answers of its last run; row 1 of the board after manual entry; whether a hard copy was
// asked for; and the status it ended with (1: the keys ran out while it waited).
std::string Effect(const ProgramState& state, const ScriptedDevice& device, int status) {
    const std::string& out = device.output();
    const std::size_t lastRun = out.rfind(RUN_START);
    const std::string run = lastRun == std::string::npos ? out : out.substr(lastRun);
    const std::string source = Echoed(run, SOURCE_PROMPT);
    // The speed is not echoed: the screen is cleared at once after the answer.
    const std::size_t speedAt = run.rfind(SPEED_PROMPT);
    const bool speedAnswered =
        speedAt != std::string::npos &&
        run.substr(speedAt + sizeof SPEED_PROMPT - 1).starts_with(CLEAR_SCREEN);

    std::string effect = "runs " + std::to_string(Count(out, RUN_START));
    effect += ", help " + std::to_string(Count(out, HELP_LAST_ROW));
    effect += ", source prompts " + std::to_string(Count(out, SOURCE_PROMPT));
    effect += ", source " + source;
    effect += ", difficulty " + Echoed(run, DIFFICULTY_PROMPT);
    effect += ", speed " + (speedAnswered ? SpeedName(state.speed) : "-");
    effect += ", " + ResultName(state.result);
    if (source == "m") {
        effect += ", row 1 ";
        for (std::size_t c = 1; c <= 9; ++c) {
            const std::int32_t cell = state.board[1][c];
            effect += cell == CURSOR_MARK ? '>' : static_cast<char>('0' + cell);
        }
    }
    effect += state.printerName == NO_HARD_COPY_YET ? ", copy no" : ", copy yes";
    effect += ", status " + std::to_string(status);
    return effect;
}

// A key that arrives at a moment other than a wait.
struct Arrival {
    enum Moment { WRITTEN, READ } moment;
    std::string at;  // WRITTEN: once this text is written; READ: right after this key is read
    std::string key;
};

struct Row {
    const char* name;
    std::deque<std::string> script;  // typed one at each wait that finds no key pending
    std::vector<Arrival> arrivals;
    std::string effect;
};

constexpr Arrival::Moment WRITTEN = Arrival::WRITTEN;
constexpr Arrival::Moment READ = Arrival::READ;

const std::string EASY_NO_COPY =
    "runs 1, help 0, source prompts 1, source t, difficulty e, speed e, solved, copy no, status 0";
const std::string EASY_COPY =
    "runs 1, help 0, source prompts 1, source t, difficulty e, speed e, solved, copy yes, "
    "status 0";
const std::string EASY_AFTER_HELP =
    "runs 2, help 1, source prompts 2, source t, difficulty e, speed e, solved, copy no, status 0";

std::vector<Row> Rows() {
    return {
        // The source prompt waits and drains nothing.
        {"Ctrl+Space at the source prompt is no answer and redraws nothing",
         {CTRL_SPACE, "t", "e", "e", "n", "n"},
         {},
         EASY_NO_COPY},
        {"x and t pending together at the source prompt: only x counts",
         {"m", "e"},
         {{WRITTEN, SOURCE_PROMPT, "x"}, {WRITTEN, SOURCE_PROMPT, "t"}},
         "runs 1, help 0, source prompts 2, source m, difficulty -, speed e, no result, row 1 "
         ">00000000, copy no, status 1"},

        // Help waits for a key that yields a character, and drains nothing.
        {"an arrow key does not leave help",
         {"h", ARROW_UP, "t", "m"},
         {},
         "runs 2, help 1, source prompts 2, source m, difficulty -, speed -, no result, row 1 "
         "000000000, copy no, status 1"},
        {"Ctrl+Space does not leave help",
         {"h", CTRL_SPACE, "t", "m"},
         {},
         "runs 2, help 1, source prompts 2, source m, difficulty -, speed -, no result, row 1 "
         "000000000, copy no, status 1"},
        {"a key typed while help is written leaves it",
         {"h", "t", "e", "e", "n", "n"},
         {{WRITTEN, HELP_LAST_ROW, "q"}},
         EASY_AFTER_HELP},
        {"a key right after the key that leaves help answers the source prompt",
         {"h", "q", "e", "e", "n", "n"},
         {{READ, "q", "t"}},
         EASY_AFTER_HELP},

        // The difficulty prompt waits for each try and drains nothing.
        {"a key typed with the difficulty prompt answers it",
         {"t", "e", "n", "n"},
         {{WRITTEN, DIFFICULTY_PROMPT, "h"}},
         "runs 1, help 0, source prompts 1, source t, difficulty h, speed e, solved, copy no, "
         "status 0"},
        {"a key right after an unaccepted difficulty key answers the prompt",
         {"t", "q", "e", "n", "n"},
         {{READ, "q", "d"}},
         "runs 1, help 0, source prompts 1, source t, difficulty d, speed e, solved, copy no, "
         "status 0"},
        {"Ctrl+Space at the difficulty prompt is no answer",
         {"t", CTRL_SPACE, "e", "e", "n", "n"},
         {},
         EASY_NO_COPY},

        // Before the speed prompt, keys still pending from the earlier answers are dropped.
        {"a key typed while the chosen puzzle is drawn is dropped",
         {"t", "e", "e", "n", "n"},
         {{WRITTEN, EASY_ROW_1, "f"}},
         EASY_NO_COPY},
        {"a key right after the manual-data answer is dropped",
         {"m", "e"},
         {{READ, "m", "s"}},
         "runs 1, help 0, source prompts 1, source m, difficulty -, speed e, no result, row 1 "
         ">00000000, copy no, status 1"},

        // The speed prompt waits, then drains, for each try.
        {"a key typed with the speed prompt answers it",
         {"t", "e", "n", "n"},
         {{WRITTEN, SPEED_PROMPT, "e"}},
         EASY_NO_COPY},
        {"a key right after an unaccepted speed key is dropped",
         {"t", "e", "q", "e", "n", "n"},
         {{READ, "q", "f"}},
         EASY_NO_COPY},
        {"an x right after the speed answer is dropped before the search",
         {"t", "e", "f", "n", "n"},
         {{READ, "f", "x"}},
         "runs 1, help 0, source prompts 1, source t, difficulty e, speed f, solved, copy no, "
         "status 0"},
        {"a digit right after the speed answer is dropped before manual entry",
         {"m", "e", "7"},
         {{READ, "e", "5"}},
         "runs 1, help 0, source prompts 1, source m, difficulty -, speed e, no result, row 1 "
         "7>0000000, copy no, status 1"},
        {"q and f pending together at the speed prompt: only q counts",
         {"t", "e", "e", "n", "n"},
         {{WRITTEN, SPEED_PROMPT, "q"}, {WRITTEN, SPEED_PROMPT, "f"}},
         EASY_NO_COPY},
        {"Ctrl+Space at the speed prompt is no answer",
         {"t", "e", CTRL_SPACE, "e", "n", "n"},
         {},
         EASY_NO_COPY},

        // The hard-copy prompt waits and drains nothing; only "y" prints.
        {"y at the hard-copy prompt", {"t", "e", "e", "y", "n"}, {}, EASY_COPY},
        {"Y at the hard-copy prompt", {"t", "e", "e", "Y", "n"}, {}, EASY_NO_COPY},
        {"n at the hard-copy prompt", {"t", "e", "e", "n", "n"}, {}, EASY_NO_COPY},
        {"x at the hard-copy prompt", {"t", "e", "e", "x", "n"}, {}, EASY_NO_COPY},
        {"Enter at the hard-copy prompt", {"t", "e", "e", "\r", "n"}, {}, EASY_NO_COPY},
        {"Ctrl+Space at the hard-copy prompt is no answer",
         {"t", "e", "e", CTRL_SPACE, "y", "n"},
         {},
         EASY_COPY},
        {"a key typed with the result answers the hard-copy prompt",
         {"t", "e", "e", "n"},
         {{WRITTEN, SOLVED_MESSAGE, "y"}},
         EASY_COPY},
        {"a key right after the hard-copy answer answers the run-again prompt",
         {"t", "e", "e", "n"},
         {{READ, "n", "y"}},
         "runs 2, help 0, source prompts 2, source -, difficulty -, speed -, no result, copy no, "
         "status 1"},
        {"an arrow and y pending together at the hard-copy prompt: y is dropped",
         {"t", "e", "e", "n", "n"},
         {{WRITTEN, HARD_COPY_PROMPT, ARROW_UP}, {WRITTEN, HARD_COPY_PROMPT, "y"}},
         EASY_NO_COPY},

        // The run-again prompt waits, then drains.
        {"a key right after the run-again answer is dropped",
         {"t", "e", "e", "n", "y", "t", "d"},
         {{READ, "y", "m"}},
         "runs 2, help 0, source prompts 2, source t, difficulty d, speed -, no result, copy no, "
         "status 1"},
        {"Ctrl+Space at the run-again prompt is no answer",
         {"t", "e", "e", "n", CTRL_SPACE, "y"},
         {},
         "runs 2, help 0, source prompts 2, source -, difficulty -, speed -, no result, copy no, "
         "status 1"},

        // Manual entry takes digits only.
        {"Ctrl+Space in manual entry is no digit",
         {"m", "e", CTRL_SPACE, "5"},
         {},
         "runs 1, help 0, source prompts 1, source m, difficulty -, speed e, no result, row 1 "
         "5>0000000, copy no, status 1"},
    };
}

TEST(ProgramFlowKeysTest, KeysArrivingAtEachMomentOfARun) {
    for (const Row& row : Rows()) {
        ScriptedDevice device(row.script);
        for (const Arrival& arrival : row.arrivals) {
            if (arrival.moment == WRITTEN) {
                device.TypeWhenWritten(arrival.at, arrival.key);
            } else {
                device.TypeAfterReading(arrival.at, arrival.key);
            }
        }
        ProgramState state;
        state.printerName = NO_HARD_COPY_YET;
        const int status = RunFlow(device, state);
        EXPECT_EQ(Effect(state, device, status), row.effect) << row.name;
        EXPECT_EQ(device.keysLeft(), 0u) << row.name << ": a key never arrived or was never read";
    }
}

// With --controls the keys that steer a search answer no question after it, and keys pending
// when it ends are dropped; n and y answer as always.
TEST(ProgramFlowKeysTest, WithControlsTheSearchsKeysAnswerNoPrompt) {
    const std::string easyFast =
        "runs 1, help 0, source prompts 1, source t, difficulty e, speed f, solved, copy ";
    const Row rows[] = {
        {"space, +, - and b at the hard-copy prompt, then y",
         {"t", "e", "f", " ", "+", "-", "b", "y", "n"},
         {},
         easyFast + "yes, status 0"},
        {"space, +, - and b at the run-again prompt, then n",
         {"t", "e", "f", "n", "+", " ", "b", "-", "n"},
         {},
         easyFast + "no, status 0"},
        {"a y pending as the search ends is dropped",
         {"t", "e", "f", "n", "n"},
         {{WRITTEN, "placements 98  backtracks 55  filled 43/43", "y"}},
         easyFast + "no, status 0"},
        {"an n pending as the search ends is dropped too",
         {"t", "e", "f", "y", "n"},
         {{WRITTEN, "placements 98  backtracks 55  filled 43/43", "n"}},
         easyFast + "yes, status 0"},
    };
    WatchOptions controls;
    controls.controls = true;
    for (const Row& row : rows) {
        ScriptedDevice device(row.script);
        for (const Arrival& arrival : row.arrivals) device.TypeWhenWritten(arrival.at, arrival.key);
        ProgramState state;
        state.printerName = NO_HARD_COPY_YET;
        const int status = RunFlow(device, state, controls);
        EXPECT_EQ(Effect(state, device, status), row.effect) << row.name;
        EXPECT_EQ(device.keysLeft(), 0u) << row.name << ": a key never arrived or was never read";
    }
}

}  // namespace
