// Where a refused digit already stands, and why givens leave a board without a solution.
#include "watch/reasons.h"

#include <gtest/gtest.h>

#include <string>

#include "core/program_state.h"
#include "input/puzzle_text.h"
#include "input/test_puzzles.h"
#include "tests/puzzle_texts.h"

namespace {

Board BoardOf(const std::string& cells) {
    ProgramState state;
    ResetRunState(state);
    LoadPuzzleText(state, cells);
    return state.board;
}

TEST(ReasonsTest, ClashPlaceNamesTheRowThenTheColumnThenTheBox) {
    // 5 in row 1, column 1; 7 in row 2, column 5; 3 in row 9, column 2 and in row 3, column 3.
    const Board board = BoardOf("500000000000070000003000000" + std::string(45, '0') + "030000000");
    struct Case {
        const char* name;
        std::int32_t row, col, digit;
        std::string place;
    };
    const Case cases[] = {
        {"in the row", 1, 9, 5, "row 1"},
        {"in the column", 8, 1, 5, "column 1"},
        {"in the box", 2, 2, 5, "box 1"},
        {"row before column", 2, 2, 7, "row 2"},
        {"column before box", 2, 2, 3, "column 2"},
        {"box 2", 3, 6, 7, "box 2"},
        {"nowhere", 5, 5, 5, ""},
        {"the cell itself does not count", 1, 1, 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClashPlace(board, c.row, c.col, c.digit), c.place) << c.name;
    }
}

TEST(ReasonsTest, GivensDeadEndNamesTheFirstPlaceThatShowsIt) {
    struct Case {
        const char* name;
        std::string cells;
        std::string reason;
    };
    const Case cases[] = {
        {"a cell that no digit fits", QUICK_DEAD_END, "row 1, column 9: no digit fits"},
        {"a digit with no place in its row",
         "003456789" + std::string(18, '0') + "100000000" + std::string(18, '0') + "010000000" +
             std::string(18, '0'),
         "row 1: no place left for 1"},
        {"a digit with no place in its column",
         "000100000000000100300000000400000000500000000600000000700000000800000000900000000",
         "column 1: no place left for 1"},
        {"a digit with no place in its box", "003010000456000000789000000" + std::string(54, '0'),
         "box 1: no place left for 1"},
        {"a cell comes before a digit",
         "003456789" + std::string(18, '0') + "100000000" + std::string(18, '0') + "010000000" +
             "020000000" + std::string(9, '0'),
         "row 1, column 2: no digit fits"},
        // Difficult with row 7, column 3 made a 1: no solution, though no cell and no unit
        // shows it at once (the search takes 381 placements to find it out).
        {"a changed given that only the search finds out",
         "658000240002680095000254863090005001080020430043000000001000000000162900000030600", ""},
        {"a puzzle with a solution",
         "004008057002005003510070084026010370058360000000829060400700832200690705000480090", ""},
        {"the empty board", std::string(81, '0'), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GivensDeadEnd(BoardOf(c.cells)), c.reason) << c.name;
    }
}

TEST(ReasonsTest, WhyTheSearchPlacedADigitAndWhyItStepsBack) {
    // Easy's givens: row 1 holds 4, 5, 7 and 8, column 1 holds 2, 4 and 5, box 1 holds 1, 2,
    // 4 and 5; so 3 fits row 1, column 1, and the search tried it before.
    std::string cells = std::string(TestPuzzles[1]);
    struct Case {
        const char* name;
        char digit;
        std::string reason;
    };
    const Case cases[] = {
        {"the smallest digit", '1', "row 1, column 1 = 1: the smallest digit"},
        {"each smaller digit with the unit that holds it, or failed", '6',
         "row 1, column 1 = 6: 1 in box 1, 2 in column 1, 3 failed, 4 in row 1, 5 in row 1"},
        {"a row before its column and box", '3', "row 1, column 1 = 3: 1 in box 1, 2 in column 1"},
    };
    for (const Case& c : cases) {
        cells[0] = c.digit;
        EXPECT_EQ(PlacementReason(BoardOf(cells), CellCodeOf(1, 1)), c.reason) << c.name;
    }
    EXPECT_EQ(TakeBackReason(CellCodeOf(3, 7), CellCodeOf(3, 5)),
              "row 3, column 7: no digit left, back to row 3, column 5");
}

}  // namespace
