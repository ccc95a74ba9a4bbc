/*
 * Drives EnterBoard with scripted keys and checks what it leaves: the 81 digits, the list of blank
 * cells with its slot, the output and the way the call ended. Each test builds an Entry, whose
 * constructor runs the whole entry, and then inspects the state and device it keeps. Single keys
 * and a burst go in by separate arguments because a refused digit differs between them: a typed
 * one waits for another, a pasted one leaves its cell blank. LoadBoard serves as the reference for
 * the list of blanks.
 */
#include "input/manual_entry.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "core/placement_check.h"
#include "core/program_state.h"
#include "test_support.h"
#include "tests/support/scripted_device.h"

namespace {

constexpr char BS[] = "\b";

// Keys typed one by one: a group of digits stands for one key each, anything else is one key.
std::deque<std::string> Keys(std::initializer_list<std::string> groups) {
    std::deque<std::string> keys;
    for (const std::string& group : groups) {
        // The check for an empty group is needed because find_first_not_of gives npos for an empty
        // string too; without it such a group would vanish instead of being passed on as one empty
        // key.
        if (!group.empty() && group.find_first_not_of("0123456789") == std::string::npos) {
            for (const char digit : group) keys.emplace_back(1, digit);
        } else {
            keys.push_back(group);
        }
    }
    return keys;
}

// A board of 81 digits that starts with `head` and holds 0 everywhere after it.
std::string Padded(std::string_view head) {
    std::string board(head);
    board.resize(81, '0');
    return board;
}

// Counts the sequence that moves the cursor to row 1, column 1, taken here as the start of one
// board drawing. The search resumes one character past each hit, or it would find the same one for
// ever.
std::int64_t Drawings(const ScriptedDevice& device) {
    std::int64_t count = 0;
    for (std::size_t at = 0; (at = device.output().find("\x1b[1;1H", at)) != std::string::npos;
         ++at) {
        ++count;
    }
    return count;
}

// One run of EnterBoard, over once the object is built. A normal return sets `returned` and leaves
// endStatus at -1; ConsoleEnded leaves `returned` false and stores its status, which the tests
// below expect to be 0 after x and 1 when the script runs out.
struct Entry {
    ProgramState state;
    ScriptedDevice device;
    bool returned = false;
    int endStatus = -1;

    // Types `keys` one at a time, each when entry waits; the keys of `burst` are pending
    // together from the start, as a pasted line is.
    explicit Entry(std::deque<std::string> keys, std::string_view burst = "",
                   std::int32_t controls = 0)
        : device(std::move(keys)) {
        for (const char key : burst) device.Type(std::string(1, key));
        const UsingDevice use(device);
        ResetRunState(state);
        state.controls = controls;
        try {
            EnterBoard(state);
            returned = true;
        } catch (const ConsoleEnded& ended) {
            endStatus = ended.status;
        }
    }
};

// The drawings follow from the keys accepted: one before the first key and one after each accepted
// key but the last. 81 accepted keys give 81; a backspace and the key that refills its cell add
// two, hence 83. Refused or ignored keys and a backspace at the first cell add none.
TEST(ManualEntryTest, CompletedEntries) {
    struct Case {
        const char* name;
        std::deque<std::string> keys;
        std::string board;
        std::string codes;
        SlotIndex slotAfter;
        std::int64_t drawings;
    };
    const std::string zeros(81, '0');
    std::string allCodes;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (!allCodes.empty()) allCodes += ' ';
            // A code is row * 10 + column, so row 2, column 3 is 23. With its space each takes
            // three characters: substr(6) drops cells 11 and 12, substr(27) the whole first row.
            allCodes += std::to_string(r * 10 + c);
        }
    }
    // The slot expected is 19 above the number of blanks for 79 and 80 of them (98 and 99) but 20
    // above it for 81 (101), so no single offset gives it. In the last case the backspaces go from
    // row 2, column 2 to column 1 and then to row 1, column 9, where 3 replaces the 7.
    const Case cases[] = {
        {"81 blanks", Keys({zeros}), zeros, allCodes, 101, 81},
        {"a refused digit keeps the cell", Keys({"55", "6", std::string(79, '0')}), Padded("56"),
         allCodes.substr(6), 98, 81},
        {"backspace at the first cell changes nothing", Keys({BS, "1", std::string(80, '0')}),
         Padded("1"), allCodes.substr(3), 99, 81},
        {"other keys are ignored", Keys({"X", "a", "\r", "\x1b", "1", std::string(80, '0')}),
         Padded("1"), allCodes.substr(3), 99, 81},
        {"backspace into a blank then a digit", Keys({"00", BS, "2", std::string(79, '0')}),
         Padded("02"), std::string("11 ").append(allCodes.substr(6)), 99, 83},
        {"nine blanks, back from row 2, then 9", Keys({"000000000", BS, "9", std::string(72, '0')}),
         Padded("000000009"), std::string("11 12 13 14 15 16 17 18 ").append(allCodes.substr(27)),
         99, 83},
        {"nine blanks, back from row 2, then 0", Keys({"000000000", BS, "0", std::string(72, '0')}),
         zeros, allCodes, 101, 83},
        {"backspace over a digit across a row end",
         Keys({"00000000", "7", "1", BS, BS, "3", std::string(72, '0')}), Padded("000000003"),
         std::string("11 12 13 14 15 16 17 18 ").append(allCodes.substr(27)), 99, 85},
    };
    for (const Case& c : cases) {
        Entry entry(c.keys);
        ASSERT_TRUE(entry.returned) << c.name;
        EXPECT_EQ(BoardDigits(entry.state), c.board) << c.name;
        EXPECT_EQ(ListedCodes(entry.state), c.codes) << c.name;
        EXPECT_EQ(entry.state.slot, c.slotAfter) << c.name;
        EXPECT_EQ(entry.state.blanks[static_cast<std::size_t>(entry.state.slot)], 0) << c.name;
        EXPECT_EQ(Drawings(entry.device), c.drawings) << c.name;
        EXPECT_EQ(entry.device.keysLeft(), 0u) << c.name;
    }
}

// A pasted line: every character counts, in order, as if typed one by one.
TEST(ManualEntryTest, APastedLineFillsTheBoardAsIfTyped) {
    const std::string easy =
        "004008057002005003510070084026010370058360000000829060400700832"
        "200690705000480090";
    std::string dotted = easy;
    for (char& cell : dotted) cell = cell == '0' ? '.' : cell;
    struct Case {
        const char* name;
        std::string burst;
        std::deque<std::string> typedAfter;  // keys typed one at a time after the burst
        bool returns;
        std::string board;  // with returns: the board entered
        std::int64_t drawings;
    };
    // After the burst 55 column 2 is blank; the typed 5 is refused at column 3, where entry waits,
    // so 79 zeros complete the board: 2 + 79 = 81. With two typos, the 9 at index 80 clashes with
    // the 9 in row 9, column 8, and the last cell is closed as a blank.
    const Case cases[] = {
        {"a line with . for blanks", dotted, {}, true, easy, 81},
        {"the same line with 0 for blanks", easy, {}, true, easy, 81},
        {"the line end and more after the 81st cell are dropped",
         dotted + "\r\n123",
         {},
         true,
         easy,
         81},
        // The second 5 is refused: its cell stays blank and the 6 takes the next one, so every
        // later character stands where the line puts it.
        {"a refused digit in the line", "556" + std::string(78, '.'), {}, true, Padded("506"), 81},
        // Row 1, column 4 is blank in Easy: a 4 there clashes with the 4 of column 3.
        {"a puzzle line with one typo", std::string(easy).replace(3, 1, "4"), {}, true, easy, 81},
        {"a puzzle line with two typos, the second in the last cell",
         std::string(dotted).replace(3, 1, "4").replace(80, 1, "9"),
         {},
         true,
         easy,
         81},
        // Typed one at a time, a refused digit waits for another as it always did.
        {"a refused digit of a burst, then typed keys", "55", Keys({"5", std::string(79, '0')}),
         true, Padded("50"), 81},
        {"Backspace in the line", "12\b3" + std::string(79, '.'), {}, true, Padded("13"), 83},
        {"a part of a line, then typing", "123", Keys({std::string(78, '0')}), true, Padded("123"),
         81},
        {"x in the line ends the program there", "12x34", {}, false, "", 3},
    };
    for (const Case& c : cases) {
        Entry entry(c.typedAfter, c.burst);
        ASSERT_EQ(entry.returned, c.returns) << c.name;
        EXPECT_EQ(Drawings(entry.device), c.drawings) << c.name;
        if (!c.returns) {
            EXPECT_EQ(entry.endStatus, 0) << c.name;
            continue;
        }
        EXPECT_EQ(BoardDigits(entry.state), c.board) << c.name;
        ProgramState loaded;
        LoadBoard(loaded, c.board);
        EXPECT_EQ(entry.state.blanks, loaded.blanks) << c.name;
        EXPECT_EQ(entry.state.slot, loaded.slot) << c.name;
        EXPECT_EQ(entry.device.keysLeft(), 0u) << c.name;
    }
}

TEST(ManualEntryTest, ARefusedDigitLeavesTheMarkAndDrawsNothing) {
    Entry entry(Keys({"5", "5"}));  // the second 5 clashes with the first in row 1
    EXPECT_EQ(entry.endStatus, 1) << "the script ran out while entry waited";
    EXPECT_EQ(entry.state.board[1][1], 5);
    EXPECT_EQ(entry.state.board[1][2], CURSOR_MARK);
    EXPECT_EQ(Drawings(entry.device), 2);
}

TEST(ManualEntryTest, WithControlsTheStatusRowNamesTheKeysAndWhereARefusedDigitStands) {
    constexpr char KEYS[] = "1-9 a digit  0 or . a blank  Backspace back  x end";
    struct Case {
        const char* name;
        std::deque<std::string> keys;
        std::string refusal;
    };
    // Where the box clashes along with a row or column, the box is not the one named. In the
    // column case the second 5, at row 2, column 1, also shares box 1 with the first. Ten keys put
    // the cursor on row 2, column 2, where only the box clashes.
    const Case cases[] = {
        {"in the row", Keys({"55", "x"}), "5 is already in row 1"},
        {"in the column", Keys({"500000000", "5", "x"}), "5 is already in column 1"},
        {"in the box", Keys({"5000000000", "5", "x"}), "5 is already in box 1"},
        {"in the row before the box", Keys({"5000000000", "1", "1", "x"}), "1 is already in row 2"},
    };
    for (const Case& c : cases) {
        Entry entry(c.keys, "", 1);
        EXPECT_EQ(entry.endStatus, 0) << c.name;
        const std::string& out = entry.device.output();
        EXPECT_NE(out.find("\x1b[23;1H" + std::string(KEYS)), std::string::npos) << c.name;
        EXPECT_NE(out.find("\x1b[23;1H" + c.refusal + "  " + KEYS), std::string::npos) << c.name;
    }
    // Without the controls there is no status row.
    Entry plain(Keys({"55", "x"}));
    EXPECT_EQ(plain.device.output().find("\x1b[23;1H"), std::string::npos);
}

TEST(ManualEntryTest, BackspaceFromRowTwoLandsOnColumnNineOfRowOne) {
    Entry entry(Keys({"123456789", BS}));
    // Going back changes both cells: the one left returns from the mark to 0, and the 9 gives way
    // to the mark, which is drawn as > in the last column.
    EXPECT_EQ(entry.state.board[2][1], 0);
    EXPECT_EQ(entry.state.board[1][9], CURSOR_MARK);
    EXPECT_EQ(ListedCodes(entry.state), "");
    const std::string& out = entry.device.output();
    EXPECT_NE(out.rfind("    |1 2 3 |4 5 6 |7 8 > |"), std::string::npos);
}

TEST(ManualEntryTest, OnlyLowerCaseXEndsTheProgram) {
    Entry upper(Keys({"1", "X"}));
    EXPECT_EQ(upper.endStatus, 1) << "X is ignored and entry waits on";
    Entry lower(Keys({"1", "x", "2"}));
    EXPECT_EQ(lower.endStatus, 0);
    EXPECT_EQ(lower.device.keysLeft(), 1u);
    EXPECT_EQ(Drawings(lower.device), 2) << "nothing is drawn on the way out";
}

TEST(ManualEntryTest, AfterTheLastDigitNothingIsRedrawn) {
    Entry entry(Keys({std::string(80, '0'), "7"}));
    ASSERT_TRUE(entry.returned);
    EXPECT_EQ(Drawings(entry.device), 81);
    EXPECT_EQ(entry.state.board[9][9], 7);
}

// Whatever is typed, the list on return is the one a loader builds for the same board.
TEST(ManualEntryTest, RandomTypingLeavesTheLoadersList) {
    // The fixed seed types the same keys on each run. Lower-case x is left out of the alphabet
    // because it would end the entry and fail the round.
    std::mt19937 random(20261218);
    const std::vector<std::string> alphabet = {"0", "0", "0", "1", "2", "3", "4", "5",   "6",
                                               "7", "8", "9", BS,  BS,  "q", "X", "\x1b"};
    for (int round = 0; round < 200; ++round) {
        std::deque<std::string> keys;
        const int length = 50 + static_cast<int>(random() % 300);
        for (int i = 0; i < length; ++i) keys.push_back(alphabet[random() % alphabet.size()]);
        // Blanks are not refused, so 81 of them finish the board from any position. A round that
        // finishes sooner leaves keys over, so keysLeft is not checked.
        for (int i = 0; i < 81; ++i) keys.emplace_back("0");
        Entry entry(keys);
        ASSERT_TRUE(entry.returned) << "round " << round;
        ProgramState loaded;
        LoadBoard(loaded, BoardDigits(entry.state));
        EXPECT_EQ(entry.state.blanks, loaded.blanks) << "round " << round;
        EXPECT_EQ(entry.state.slot, loaded.slot) << "round " << round;
        for (std::size_t r = 1; r <= 9; ++r) {
            for (std::size_t c = 1; c <= 9; ++c) {
                // Each value is taken out of a copy and offered again as the candidate. The cell
                // must be cleared first, because CheckPlacement counts a digit in the cell under
                // test as a clash.
                ProgramState check = entry.state;
                check.row = static_cast<std::int32_t>(r);
                check.col = static_cast<std::int32_t>(c);
                check.candidate = check.board[r][c];
                check.board[r][c] = 0;
                CheckPlacement(check);
                EXPECT_EQ(check.conflict, 0)
                    << "round " << round << ": r" << r << "c" << c << " clashes";
            }
        }
    }
}

}  // namespace
