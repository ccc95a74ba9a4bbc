// Loading a puzzle from its text: the board and blank list it gives, and texts it refuses.
#include "input/puzzle_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/blank_list.h"
#include "core/program_state.h"
#include "input/test_puzzles.h"
#include "test_support.h"
#include "tests/puzzle_texts.h"

namespace {

const std::string EASY(TestPuzzles[1]);

// Every cell's code from 11 to 99 in reading order.
std::string ListedCodesOfEmptyBoard() {
    std::string codes;
    for (int r = 1; r <= 9; ++r) {
        // Row times ten plus column: row 2, column 3 gives 23. Columns start at 1, so 20, 30 and
        // the like never appear, and the first code gets no blank before it.
        for (int c = 1; c <= 9; ++c)
            codes += (codes.empty() ? "" : " ") + std::to_string(r * 10 + c);
    }
    return codes;
}

// Easy's solution with cells 1, 41 and 81 (codes 11, 55 and 99) set to `blank`.
std::string ThreeBlanks(char blank) {
    std::string text = EASY_SOLUTION;
    // Index 40 is 4 * 9 + 4, so row 5, column 5. The first and last cells are among the three, so
    // a loader that misses either end shows up.
    for (const std::size_t i : {0U, 40U, 80U}) text[i] = blank;
    return text;
}

TEST(PuzzleTextTest, LoadsEachCellAndListsTheBlanks) {
    struct Case {
        const char* name;
        std::string text;
        std::string board;   // as BoardDigits gives it
        std::string blanks;  // as ListedCodes gives them
        SlotIndex slot;      // the slot after the last blank listed
    };
    // Slots skip multiples of ten as cell codes do: three blanks take 11 to 13 and leave 14, while
    // 81 blanks run through 99 and leave 101, not 92.
    const Case cases[] = {
        {"blanks as 0", ThreeBlanks('0'), ThreeBlanks('0'), "11 55 99", 14},
        {"blanks as .", ThreeBlanks('.'), ThreeBlanks('0'), "11 55 99", 14},
        {"no blank", EASY_SOLUTION, EASY_SOLUTION, "", FIRST_SLOT},
        {"all blank", std::string(81, '.'), std::string(81, '0'), ListedCodesOfEmptyBoard(), 101},
    };
    for (const Case& c : cases) {
        ProgramState state;
        ResetRunState(state);
        // A refused text ends the whole test here, since the checks below would compare a board
        // that was never loaded.
        ASSERT_TRUE(LoadPuzzleText(state, c.text)) << c.name;
        EXPECT_EQ(BoardDigits(state), c.board) << c.name;
        EXPECT_EQ(ListedCodes(state), c.blanks) << c.name;
        EXPECT_EQ(state.slot, c.slot) << c.name;
    }
}

TEST(PuzzleTextTest, RefusesATextThatIsNotEightyOneCellsAndLeavesTheStateAlone) {
    struct Case {
        const char* name;
        std::string text;
    };
    // From the letter on, each text keeps 81 characters, so its length alone cannot get it
    // refused. The faults at the last cell come after 80 good ones, which catches a loader that
    // stores cells while still checking.
    const Case cases[] = {
        {"empty", ""},
        {"80 cells", EASY.substr(1)},
        {"82 cells", EASY + "0"},
        {"a letter", "x" + EASY.substr(1)},
        {"a blank space", EASY.substr(0, 40) + " " + EASY.substr(41)},
        {"a minus sign", EASY.substr(0, 80) + "-"},
        {"a NUL byte", EASY.substr(0, 10) + std::string(1, '\0') + EASY.substr(11)},
        {"a line end", EASY.substr(0, 80) + "\n"},
    };
    for (const Case& c : cases) {
        ProgramState state;
        LoadBoard(state, EASY_SOLUTION);
        // A slot that differs from the start value, so a refusal that resets it is noticed.
        state.slot = 57;
        const ProgramState before = state;
        EXPECT_FALSE(LoadPuzzleText(state, c.text)) << c.name;
        EXPECT_EQ(state.board, before.board) << c.name;
        EXPECT_EQ(state.blanks, before.blanks) << c.name;
        EXPECT_EQ(state.slot, before.slot) << c.name;
    }
}

}  // namespace
