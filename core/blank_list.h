#pragma once

#include <array>
#include <cstdint>

#include "core/board.h"

// The codes of the cells that were blank after loading, in reading order, in slots
// 11..19, 21..29, ..., 91..99; the slot after the last code holds 0.
using BlankList = std::array<CellCode, 200>;

// Selects a slot of the blank list; the slot steps skip multiples of 10.
using SlotIndex = std::int32_t;

inline constexpr SlotIndex FIRST_SLOT = 11;

// The slot that holds entry `entry` (0-based) of a list built from FIRST_SLOT: 0 -> 11, 9 -> 21.
constexpr SlotIndex SlotOfEntry(std::int32_t entry) { return FIRST_SLOT + entry + entry / 9; }

struct ProgramState;

// Moves `slot` one step forward, past a multiple of 10: 19 -> 21, 99 -> 101.
void AdvanceSlot(ProgramState& state);

// Moves `slot` one step back, past a multiple of 10: 21 -> 19, 11 -> 9.
void RetreatSlot(ProgramState& state);

// Stores `code` in the current slot and advances; callers append at most 81 codes a load.
void AppendBlank(ProgramState& state, CellCode code);

// Withdraws the last code appended: steps back and clears that slot.
void RemoveLastBlank(ProgramState& state);
