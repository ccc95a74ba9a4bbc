#pragma once

#include <array>
#include <cstdint>

#include "core/blank_list.h"
#include "core/board.h"

struct ProgramState;

// Bit k of a unit's mask: the digit k + 1 stands in that row, column or box.
using DigitMask = std::uint32_t;
inline constexpr DigitMask ALL_DIGITS = 0x1FF;

// The listed cells in list order, each with the three units it belongs to, and the digits
// standing in every unit: what the search needs to answer a placement check with three loads.
struct SearchLayout {
    struct Cell {
        std::int32_t* value;  // the cell on the board
        CellCode code;
        std::uint8_t rowUnit;  // 0..8
        std::uint8_t colUnit;  // 9..17
        std::uint8_t boxUnit;  // 18..26
    };
    std::array<Cell, 81> cells{};
    std::int32_t count = 0;             // listed cells; the end mark comes after them
    std::array<DigitMask, 27> units{};  // rows, then columns, then boxes
};

// Fills `layout` from the board and the blank list; false, leaving the search to the plain
// scan, when the list does not hold distinct blank cells ended by 0.
bool LayOutSearch(ProgramState& state, SearchLayout& layout);

// The slot of the list that holds the code of listed cell `depth` (0-based): 0 -> 11, 9 -> 21.
inline std::int32_t SlotOfDepth(std::int32_t depth) { return FIRST_SLOT + depth + depth / 9; }
