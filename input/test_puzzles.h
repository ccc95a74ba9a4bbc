#pragma once

#include <array>
#include <string_view>

struct ProgramState;

// The four built-in puzzles by difficulty 1..4 (index 0 unused): 81 digits in reading
// order, 0 for a blank cell.
extern const std::array<std::string_view, 5> TestPuzzles;

// Copies the puzzle of `difficulty` into the board, lists its blank cells from FIRST_SLOT on
// and draws it; loading the same puzzle again leaves board, list and slot as they were.
void LoadTestPuzzle(ProgramState& state);
