#pragma once

#include "core/board.h"

// The steps of the blank list's slot and its changes, over the state record; the list itself
// and its slots are in core/board.h.

struct ProgramState;

// Moves `slot` one step forward, past a multiple of 10: 19 -> 21, 99 -> 101.
void AdvanceSlot(ProgramState& state);

// Moves `slot` one step back, past a multiple of 10: 21 -> 19, 11 -> 9.
void RetreatSlot(ProgramState& state);

// Stores `code` in the current slot and advances; callers append at most 81 codes a load.
void AppendBlank(ProgramState& state, CellCode code);

// Withdraws the last code appended: steps back and clears that slot.
void RemoveLastBlank(ProgramState& state);
