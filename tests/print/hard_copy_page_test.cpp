/*
 * Checks the text page that HardCopyPage makes from a board, without any printer. One test
 * compares a whole known page, one checks the shape of the grid for four solved puzzles, and one
 * uses a made-up board to show which board row lands on which line.
 */
#include "print/hard_copy_page.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/board.h"
#include "tests/print/print_test_support.h"

namespace {

// Page lines are numbered from 1 here, as on paper.
const std::string& Line(const std::array<std::string, HARD_COPY_LINES>& page, std::size_t number) {
    // Numbers run from 1 to HARD_COPY_LINES. For 0 the subtraction wraps to a huge index, and at()
    // throws instead of reading outside the page.
    return page.at(number - 1);
}

TEST(HardCopyPageTest, SolvedEasyPuzzleGivesTheKnownPage) {
    const std::array<std::string, HARD_COPY_LINES> expected = {
        " *** Cellarithmics ***", " Solved by backtracking", " ",
        "    -------------",      "    |694|138|257|",       "    |872|945|613|",
        "    |513|276|984|",      "    -------------",       "    |926|514|378|",
        "    |158|367|429|",      "    |347|829|561|",       "    -------------",
        "    |469|751|832|",      "    |281|693|745|",       "    |735|482|196|",
        "    -------------",
    };
    const auto page = HardCopyPage(SolvedBoard(DIFFICULTY_EASY));
    for (std::size_t number = 1; number <= HARD_COPY_LINES; ++number) {
        EXPECT_EQ(Line(page, number), expected.at(number - 1)) << "line " << number;
    }
}

// Lines 4 to 16 are rules after every third row and row lines with a bar after every third
// column, all 17 characters wide, whatever the board holds.
TEST(HardCopyPageTest, GridHasBarsAfterEveryThirdColumnAndRulesAfterEveryThirdRow) {
    for (const std::int32_t difficulty :
         {DIFFICULTY_EASY, DIFFICULTY_DIFFICULT, DIFFICULTY_HARD, DIFFICULTY_XTREME}) {
        const auto page = HardCopyPage(SolvedBoard(difficulty));
        for (std::size_t number = 4; number <= HARD_COPY_LINES; ++number) {
            const std::string& line = Line(page, number);
            ASSERT_EQ(line.size(), 17u) << "puzzle " << difficulty << ", line " << number;
            const bool rule = (number - 4) % 4 == 0;
            for (std::size_t at = 0; at < line.size(); ++at) {
                char wanted = 'd';  // a digit 1..9
                // The margin has to be tested first: `at` is unsigned, so at - 4 would wrap for
                // the first four characters.
                if (at < 4)
                    wanted = ' ';
                else if (rule)
                    wanted = '-';
                else if ((at - 4) % 4 == 0)
                    wanted = '|';
                const char seen = line[at];
                const bool fits = wanted == 'd' ? seen >= '1' && seen <= '9' : seen == wanted;
                EXPECT_TRUE(fits) << "puzzle " << difficulty << ", line " << number
                                  << ", character " << at + 1 << ": '" << seen << "' in \"" << line
                                  << "\"";
            }
        }
    }
}

// Each row line holds its own board row, cells in column order, and the rows stand in board
// order with no rule inside a band.
TEST(HardCopyPageTest, RowLinesFollowTheBoardInOrder) {
    Board board{};
    for (std::size_t row = 1; row <= 9; ++row) {
        for (std::size_t col = 1; col <= 9; ++col) {
            // Each row is the one above moved on by one, wrapping from 9 to 1: row 1 starts with
            // 1, and row 2, column 9 gives 9 % 9 + 1 = 1. No two rows are equal, so a row on the
            // wrong line shows. Boxes repeat digits, so the page must not depend on a valid
            // solution.
            board[row][col] = static_cast<std::int32_t>((row + col - 2) % 9 + 1);
        }
    }
    const auto page = HardCopyPage(board);
    const std::array<std::pair<std::size_t, std::string>, 9> rows = {{
        {5, "    |123|456|789|"},
        {6, "    |234|567|891|"},
        {7, "    |345|678|912|"},
        {9, "    |456|789|123|"},
        {10, "    |567|891|234|"},
        {11, "    |678|912|345|"},
        {13, "    |789|123|456|"},
        {14, "    |891|234|567|"},
        {15, "    |912|345|678|"},
    }};
    for (const auto& [number, text] : rows) {
        EXPECT_EQ(Line(page, number), text) << "line " << number;
    }
}

}  // namespace
