// The cell codes, reading-order places and cell characters that every layer reads the board by.
#include "core/board.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

// A code is ten times the row plus the column, both from 1, while the reading index counts from 0.
// Row 4, column 7 is code 47 and index (4 - 1) * 9 + (7 - 1) = 33.
TEST(BoardTest, CellCodesDecodeToTheirRowColumnAndPlaceInReadingOrder) {
    struct Case {
        std::int32_t row;
        std::int32_t col;
        CellCode code;
        std::int32_t index;  // 0-based, in reading order
    };
    const Case cases[] = {
        {1, 1, 11, 0},  {1, 9, 19, 8},  {2, 1, 21, 9},  {4, 7, 47, 33},
        {5, 5, 55, 40}, {9, 1, 91, 72}, {9, 9, 99, 80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellCodeOf(c.row, c.col), c.code) << "row " << c.row << ", column " << c.col;
        EXPECT_EQ(RowOf(c.code), c.row) << "code " << c.code;
        EXPECT_EQ(ColumnOf(c.code), c.col) << "code " << c.code;
        EXPECT_EQ(ReadingIndexOf(c.code), c.index) << "code " << c.code;
        EXPECT_EQ(CellCodeAt(c.index), c.code) << "index " << c.index;
    }
    // 0 is the blank list's end mark, no cell: it decodes to row 0, column 0.
    EXPECT_EQ(RowOf(0), 0);
    EXPECT_EQ(ColumnOf(0), 0);
}

TEST(BoardTest, EveryPlaceInReadingOrderIsOneCellOfTheBoard) {
    Board board{};
    for (std::int32_t index = 0; index < 81; ++index) {
        const CellCode code = CellCodeAt(index);
        EXPECT_EQ(ReadingIndexOf(code), index) << "code " << code;
        // Counting instead of marking shows up a cell reached twice as 2 and one missed as 0.
        CellAt(board, code) += 1;
    }
    for (std::size_t r = 0; r <= 9; ++r) {
        for (std::size_t c = 0; c <= 9; ++c) {
            // The array is ten by ten so that rows and columns can be used from 1; row 0 and
            // column 0 belong to no cell and must stay untouched.
            const std::int32_t expected = (r == 0 || c == 0) ? 0 : 1;
            EXPECT_EQ(board[r][c], expected) << "row " << r << ", column " << c;
        }
    }
}

TEST(BoardTest, OnlyDigitsZeroAndDotAreCellCharacters) {
    for (int byte = 0; byte < 256; ++byte) {
        // Where char is signed, bytes from 128 up become negative here, so the character checks
        // must cope with negative values too.
        const char ch = static_cast<char>(byte);
        const bool digit = byte >= '1' && byte <= '9';
        const bool blank = byte == '0' || byte == '.';
        EXPECT_EQ(IsCellCharacter(ch), digit || blank) << "byte " << byte;
        EXPECT_EQ(IsBlankCharacter(ch), blank) << "byte " << byte;
        // CellValueOf is tried just on characters IsCellCharacter accepts; both '0' and '.' give
        // 0, the value of a blank cell.
        if (digit || blank) {
            EXPECT_EQ(CellValueOf(ch), digit ? byte - '0' : 0) << "byte " << byte;
        }
    }
}

}  // namespace
