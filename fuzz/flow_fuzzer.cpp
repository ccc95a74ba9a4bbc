// Drives the whole program flow through the scripted device with arbitrary bytes as keys and
// checks what must hold for any keys: no answer without a character, every answer the key the
// last poll took, and, at every call the program makes on the console, a board and a blank list
// that agree with each other as far as the run has come (see CheckRunState). Keys pending
// together at one wait are read as the terminal reads them: a poll takes the first and drops
// the rest.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/program_flow.h"
#include "console/console_device.h"
#include "console/key_decoder.h"
#include "core/blank_list.h"
#include "core/board.h"
#include "core/program_state.h"
#include "tests/support/run_flow.h"
#include "tests/support/scripted_device.h"

namespace {

// Input bytes that stand for something else than the key of that byte. Byte 0 (Ctrl+Space)
// needs no stand-in: it decodes to a key press without a character.
constexpr std::uint8_t NO_CHARACTER = 0x01;  // a key press that yields no character
constexpr std::uint8_t TOGETHER = 0x02;      // the next key is pending at the same wait as the last
constexpr std::uint8_t RESIZE = 0x03;        // the next two bytes are the screen's rows and columns
// As the first byte: the next one chooses the command line's options, bit 0 --controls and
// bit 1 --puzzle with the Easy puzzle.
constexpr std::uint8_t WATCH_OPTIONS = 0x04;
constexpr char EASY_LINE[] =
    "004008057002005003510070084026010370058360000000829060400700832200690705000480090";

// Device calls one input may make. A board typed with few givens can search for hours, and the
// search reads keys only while it backtracks, so a pending "x" could not stop every search; the
// run is ended instead, as a terminal that goes away ends it. Work between two device calls is
// bounded (at most 81 placement steps), so this bounds the time of every input.
constexpr std::int64_t CALL_BUDGET = 20000;
constexpr int BUDGET_SPENT = 3;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "cellarithmics fuzz check failed: %s\n", what);
    std::abort();
}

// What the program finds at one of its waits: keys pending together, or a new screen size.
struct Step {
    std::vector<std::string> keys;
    bool resize = false;
    ScreenSize size;
};

std::deque<Step> StepsOf(const std::uint8_t* data, std::size_t size) {
    std::deque<Step> steps;
    bool together = false;
    for (std::size_t at = 0; at < size; ++at) {
        const std::uint8_t byte = data[at];
        if (byte == TOGETHER) {
            together = true;
            continue;
        }
        if (byte == RESIZE) {
            Step step;
            step.resize = true;
            step.size.rows = at + 1 < size ? data[at + 1] : 0;
            step.size.columns = at + 2 < size ? data[at + 2] : 0;
            at += 2;
            steps.push_back(std::move(step));
            together = false;
            continue;
        }
        std::string key;
        if (byte == static_cast<std::uint8_t>(ESCAPE) && at + 1 < size) {
            // The terminal reads an escape sequence in one go; the decoder decides what it is.
            key = DecodeKey(std::string{ESCAPE, static_cast<char>(data[at + 1])});
            ++at;
        } else if (byte != NO_CHARACTER) {
            key = DecodeKey(std::string(1, static_cast<char>(byte)));
        }
        if (together && !steps.empty() && !steps.back().resize) {
            steps.back().keys.push_back(std::move(key));
        } else {
            steps.push_back(Step{{std::move(key)}, false, {}});
        }
        together = false;
    }
    return steps;
}

// Cell codes in reading order, at most the 81 of a board; kept without allocating, since the
// run's state is checked at every console call.
struct CellList {
    std::array<CellCode, 81> codes{};
    std::size_t size = 0;

    void Add(CellCode code) { codes[size++] = code; }
    const CellCode* begin() const { return codes.data(); }
    const CellCode* end() const { return codes.data() + size; }
};

// The codes of the blank list in slot order, up to its end mark; fails unless they are cell
// codes in reading order in the slots the list's steps visit, with 0 in every other slot.
CellList ListedCells(const ProgramState& state) {
    CellList listed;
    std::array<bool, std::tuple_size_v<BlankList>> visited{};
    for (std::int32_t entry = 0; entry < 81; ++entry) {
        const auto slot = static_cast<std::size_t>(SlotOfEntry(entry));
        const CellCode code = state.blanks[slot];
        if (code == 0) break;
        if (code < 11 || code > 99 || ColumnOf(code) == 0) Fail("a listed code is no cell");
        if (listed.size > 0 && code <= listed.codes[listed.size - 1]) {
            Fail("the list is not in reading order");
        }
        listed.Add(code);
        visited[slot] = true;
    }
    for (std::size_t slot = 0; slot < state.blanks.size(); ++slot) {
        if (!visited[slot] && state.blanks[slot] != 0)
            Fail("a slot beyond the blank list is not 0");
    }
    return listed;
}

// What the record holds whenever the program reaches the console. Row 0 and column 0 stay 0;
// the cells hold digits, blanks and at most one entry cursor; no two digits clash; the blank
// list is well formed. Until the search has placed or taken back a digit the board is as
// loaded: the list holds exactly its blank cells (in manual entry those before the cursor,
// every cell after the cursor being blank). After the search the board is full when solved and
// as loaded again when unsolvable.
void CheckRunState(const ProgramState& state) {
    // The step-by-step search's own steps are judged by where it ends; checking at each of its
    // drawings and polls would spend the fuzzer's time on long searches.
    const SearchCounts& counts = state.search.counts;
    if (state.result == RESULT_NONE && counts.placements + counts.backtracks > 0) return;
    const CellList listed = ListedCells(state);
    CellList blankCells;
    CellCode cursor = 0;
    std::size_t blanksBeforeCursor = 0;
    std::uint32_t rows[10] = {};
    std::uint32_t columns[10] = {};
    std::uint32_t boxes[9] = {};
    for (std::int32_t r = 0; r <= 9; ++r) {
        for (std::int32_t c = 0; c <= 9; ++c) {
            const auto row = static_cast<std::size_t>(r);
            const auto col = static_cast<std::size_t>(c);
            const std::int32_t value = state.board[row][col];
            if (r == 0 || c == 0) {
                if (value != 0) Fail("row 0 or column 0 holds a value");
                continue;
            }
            if (value < CURSOR_MARK || value > 9) Fail("a cell holds no digit");
            if (value == CURSOR_MARK) {
                if (cursor != 0) Fail("two cells wait for entry");
                cursor = CellCodeOf(r, c);
                blanksBeforeCursor = blankCells.size;
            }
            if (value == 0) blankCells.Add(CellCodeOf(r, c));
            if (value <= 0) continue;
            const std::uint32_t bit = 1U << value;
            const auto box = static_cast<std::size_t>((r - 1) / 3 * 3 + (c - 1) / 3);
            if (((rows[row] | columns[col] | boxes[box]) & bit) != 0) Fail("digits clash");
            rows[row] |= bit;
            columns[col] |= bit;
            boxes[box] |= bit;
        }
    }
    if (state.result == RESULT_SOLVED) {
        if (blankCells.size > 0 || cursor != 0) Fail("a solved board has a cell without a digit");
        return;
    }
    if (cursor != 0) {
        if (!std::equal(listed.begin(), listed.end(), blankCells.begin(),
                        blankCells.begin() + blanksBeforeCursor)) {
            Fail("the blank list differs from the blank cells entered");
        }
        const std::size_t after = blankCells.size - blanksBeforeCursor;
        if (static_cast<std::int32_t>(after) != 80 - ReadingIndexOf(cursor)) {
            Fail("a cell after the entry cursor holds a digit");
        }
        return;
    }
    // Before a board is loaded it is blank and nothing is listed.
    if (listed.size == 0 && blankCells.size == 81) return;
    if (!std::equal(listed.begin(), listed.end(), blankCells.begin(), blankCells.end())) {
        Fail("the blank list differs from the blank cells");
    }
}

// The scripted device with a schedule of key groups and resizes, a budget of calls, and a
// check of the key answer and of the run's state at every call the program makes.
class FuzzDevice final : public ConsoleDevice {
public:
    FuzzDevice(std::deque<Step> steps, const ProgramState& state)
        : steps_(std::move(steps)), state_(state) {
        inner_.DiscardOutput();
    }

    void Write(std::string_view bytes) override {
        Spend();
        inner_.Write(bytes);
    }

    std::string PollKey() override {
        Spend();
        std::string key = inner_.PollKey();
        if (key.size() > 1) Fail("a poll answered more than one character");
        if (key == std::string(1, NUL)) Fail("a poll answered NUL, a key without a character");
        if (!key.empty()) Took({key});
        return key;
    }

    std::vector<std::string> TakeKeys() override {
        Spend();
        std::vector<std::string> keys = inner_.TakeKeys();
        for (const std::string& key : keys) {
            if (key.size() != 1) Fail("a key taken is not one character");
            if (key.front() == NUL) Fail("a key taken is NUL, a key without a character");
        }
        if (!keys.empty()) Took(keys);
        return keys;
    }

    void AwaitInput() override {
        Spend();
        if (inner_.keysLeft() > 0) return;
        if (steps_.empty()) inner_.End(1);
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (step.resize) {
            inner_.Resize(step.size);
            resized_ = true;
            return;
        }
        for (std::string& key : step.keys) inner_.Type(std::move(key));
    }

    ScreenSize Size() override { return inner_.Size(); }
    // Every resize step is told at the next notice.
    bool ReportsResizes() override { return true; }

    ScreenNotice TakeScreenNotice() override {
        ScreenNotice notice = inner_.TakeScreenNotice();
        notice.resized = notice.resized || resized_;
        resized_ = false;
        return notice;
    }

    void Pause(std::chrono::milliseconds length) override {
        Spend();
        inner_.Pause(length);
    }

    bool AwaitInputFor(std::chrono::milliseconds length) override {
        Spend();
        return inner_.AwaitInputFor(length);
    }

    [[noreturn]] void End(int status) override { inner_.End(status); }

private:
    // Notes the keys of the last read that yield characters.
    void Took(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) served_[static_cast<unsigned char>(key.front())] = true;
        lastTaken_ = keys;
    }

    void Spend() {
        CheckAnswer();
        CheckRunState(state_);
        if (++calls_ > CALL_BUDGET) throw ConsoleEnded{BUDGET_SPENT};
    }

    // Once a question has been answered, the answer is always one character that a key gave;
    // a new answer is a key the last read took (the one key of a poll, or one of a burst taken
    // whole), never one dropped behind it.
    void CheckAnswer() {
        const std::string& answer = state_.keyText;
        if (answer.empty()) {
            if (answered_) Fail("an answer was taken from a key without a character");
            return;
        }
        answered_ = true;
        if (answer.size() != 1) Fail("an answer is not one character");
        if (answer.front() == NUL) Fail("an answer is NUL, a key without a character");
        if (!served_[static_cast<unsigned char>(answer.front())]) {
            Fail("an answer is a character no key gave");
        }
        if (answer != lastAnswer_) {
            if (std::find(lastTaken_.begin(), lastTaken_.end(), answer) == lastTaken_.end()) {
                Fail("an answer is not a key the last read took");
            }
            lastAnswer_ = answer;
        }
    }

    ScriptedDevice inner_;
    std::deque<Step> steps_;
    const ProgramState& state_;
    std::int64_t calls_ = 0;
    bool answered_ = false;
    bool served_[256] = {};
    std::vector<std::string> lastTaken_;  // the keys with a character that the last read took
    std::string lastAnswer_;              // the answer as the last check saw it
    bool resized_ = false;                // a resize since the program last asked
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // A hard copy asks the print system for the default printer: point it at a socket that does
    // not exist, so the answer "none" comes at once and nothing is ever printed.
    ::setenv("CUPS_SERVER", "/nonexistent/cellarithmics-fuzz.sock", 1);
    ::unsetenv("LPDEST");
    ::unsetenv("PRINTER");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WatchOptions options;
    if (size >= 2 && data[0] == WATCH_OPTIONS) {
        options.controls = (data[1] & 1) != 0;
        if ((data[1] & 2) != 0) {
            PuzzleCells cells{};
            for (std::size_t i = 0; i < cells.size(); ++i) {
                cells[i] = static_cast<std::uint8_t>(EASY_LINE[i] - '0');
            }
            options.puzzle = cells;
        }
        data += 2;
        size -= 2;
    }
    ProgramState state;
    FuzzDevice device(StepsOf(data, size), state);
    const int status = RunFlow(device, state, options);
    if (status != 0 && status != 1 && status != BUDGET_SPENT) {
        Fail("the program ended with an unexpected status");
    }
    return 0;
}
