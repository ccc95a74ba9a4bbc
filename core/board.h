#pragma once

// The data that the whole program shares: the board and its cells, the blank list, and the
// small codes of the state record.

#include <array>
#include <cstddef>
#include <cstdint>

// The 9 x 9 grid addressed [row][column]; row 0 and column 0 exist and stay 0.
using Board = std::array<std::array<std::int32_t, 10>, 10>;

// A cell's position as row x 10 + column: 11..99, never a multiple of 10; 0 is no cell.
using CellCode = std::int32_t;

// The code of the cell at `row`, `col` (1..9 each).
constexpr CellCode CellCodeOf(std::int32_t row, std::int32_t col) { return row * 10 + col; }

// The row of the cell `code`; 0 for code 0.
constexpr std::int32_t RowOf(CellCode code) { return code / 10; }

// The column of the cell `code`; 0 for code 0.
constexpr std::int32_t ColumnOf(CellCode code) { return code - RowOf(code) * 10; }

// Where the cell `code` stands in reading order: 0 for row 1, column 1 up to 80 for row 9,
// column 9, as a puzzle's 81 cells are kept in order.
constexpr std::int32_t ReadingIndexOf(CellCode code) {
    return (RowOf(code) - 1) * 9 + ColumnOf(code) - 1;
}

// The cell at `index` (0..80) in reading order.
constexpr CellCode CellCodeAt(std::int32_t index) {
    return CellCodeOf(1 + index / 9, 1 + index % 9);
}

// The cell `code` of `board`.
constexpr std::int32_t& CellAt(Board& board, CellCode code) {
    return board[static_cast<std::size_t>(RowOf(code))][static_cast<std::size_t>(ColumnOf(code))];
}
constexpr std::int32_t CellAt(const Board& board, CellCode code) {
    return board[static_cast<std::size_t>(RowOf(code))][static_cast<std::size_t>(ColumnOf(code))];
}

// A cell as puzzle text writes it: '1'..'9' a digit, and '0' or '.' a blank.
constexpr bool IsBlankCharacter(char ch) { return ch == '0' || ch == '.'; }
constexpr bool IsCellCharacter(char ch) { return (ch >= '1' && ch <= '9') || IsBlankCharacter(ch); }

// The value that the cell character `ch` stands for: 0 for a blank, else its digit.
constexpr std::int32_t CellValueOf(char ch) { return IsBlankCharacter(ch) ? 0 : ch - '0'; }

// The cell that waits for a digit during manual entry.
inline constexpr std::int32_t CURSOR_MARK = -1;

// The codes of the cells that were blank after loading, in reading order, in slots
// 11..19, 21..29, ..., 91..99; the slot after the last code holds 0.
using BlankList = std::array<CellCode, 200>;

// Selects a slot of the blank list; the slot steps skip multiples of 10.
using SlotIndex = std::int32_t;

inline constexpr SlotIndex FIRST_SLOT = 11;

// The slot that holds entry `entry` (0-based) of a list built from FIRST_SLOT: 0 -> 11, 9 -> 21.
constexpr SlotIndex SlotOfEntry(std::int32_t entry) { return FIRST_SLOT + entry + entry / 9; }

using Speed = std::int32_t;
inline constexpr Speed SPEED_EXTRA_FAST = -1;
inline constexpr Speed SPEED_FAST = 0;
inline constexpr Speed SPEED_SLOW = 1;
inline constexpr Speed SPEED_UNANSWERED = -2;

using SolveResult = std::int32_t;
inline constexpr SolveResult RESULT_NONE = 0;
inline constexpr SolveResult RESULT_SOLVED = 1;
inline constexpr SolveResult RESULT_UNSOLVABLE = 2;

// 1 Easy, 2 Difficult, 3 Hard, 4 Xtreme; 0 while the question has no valid answer.
using Difficulty = std::int32_t;
inline constexpr Difficulty DIFFICULTY_EASY = 1;
inline constexpr Difficulty DIFFICULTY_DIFFICULT = 2;
inline constexpr Difficulty DIFFICULTY_HARD = 3;
inline constexpr Difficulty DIFFICULTY_XTREME = 4;
