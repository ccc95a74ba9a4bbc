#pragma once

#include <array>
#include <cstdint>

// The 9 x 9 grid addressed [row][column]; row 0 and column 0 exist and stay 0.
using Board = std::array<std::array<std::int32_t, 10>, 10>;

// A cell's position as row x 10 + column: 11..99, never a multiple of 10.
using CellCode = std::int32_t;

// The cell that waits for a digit during manual entry.
inline constexpr std::int32_t CURSOR_MARK = -1;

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
