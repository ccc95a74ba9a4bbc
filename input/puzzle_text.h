#pragma once

#include <string_view>

struct ProgramState;

// Copies 81 cells in reading order into the board, each '1'..'9' a digit and '0' or '.' a blank
// cell, and lists the blank cells from FIRST_SLOT on; loading the same text again leaves board,
// list and slot as they were. The list must hold no codes of an earlier load (ResetRunState).
// `cells` must be exactly 81 such characters: for any other text it returns false and leaves
// the state untouched. Whether the givens clash is not its concern.
bool LoadPuzzleText(ProgramState& state, std::string_view cells);
