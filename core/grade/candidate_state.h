#pragma once

#include <array>
#include <cstdint>

#include "core/puzzle_cells.h"

// What a person solving with pencil marks knows of a board: the digits placed so far and, for
// each open cell, the digits it can still take. The terms of this room:
// - a candidate mask holds bit d - 1 for each digit d that an open cell can still take;
// - a unit is a row, a column or a box: units 0..8 are the rows, 9..17 the columns and
//   18..26 the boxes, each listed as its nine cells in reading order;
// - a technique makes progress when it places a digit or removes a candidate.

using CandidateMask = std::uint16_t;

inline constexpr int CELLS = 81;
inline constexpr int UNITS = 27;
inline constexpr int FIRST_COLUMN_UNIT = 9;
inline constexpr int FIRST_BOX_UNIT = 18;
inline constexpr CandidateMask ALL_DIGITS = 0x1FF;

// The bit of digit `digit` (1..9) in a candidate mask.
constexpr CandidateMask DigitBit(int digit) {
    return static_cast<CandidateMask>(1U << static_cast<unsigned>(digit - 1));
}

using UnitCells = std::array<std::array<std::uint8_t, 9>, UNITS>;

// The nine cells of each unit in reading order, rows first, then columns, then boxes.
constexpr UnitCells MakeUnitCells() {
    UnitCells units{};
    for (int u = 0; u < 9; ++u) {
        for (int i = 0; i < 9; ++i) {
            const int boxCell = (u / 3) * 27 + (u % 3) * 3 + (i / 3) * 9 + i % 3;
            units[static_cast<std::size_t>(u)][static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(u * 9 + i);
            units[static_cast<std::size_t>(FIRST_COLUMN_UNIT + u)][static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(i * 9 + u);
            units[static_cast<std::size_t>(FIRST_BOX_UNIT + u)][static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(boxCell);
        }
    }
    return units;
}

inline constexpr UnitCells UNIT_CELLS = MakeUnitCells();

// The box (0..8, in reading order) that holds `cell`.
constexpr int BoxOf(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }

struct CandidateState {
    // Each open cell's candidates; 0 for a filled cell, so that a mask reads as open or not.
    std::array<CandidateMask, CELLS> candidates{};
    PuzzleCells cells{};  // the digits placed so far, givens included; 0 an open cell
};

// The state of `puzzle` before any technique: its givens placed, each open cell left the
// digits that no given in its row, column or box holds. False when two givens clash; `state`
// then holds what was placed before the clash.
bool StartCandidates(const PuzzleCells& puzzle, CandidateState& state);

// Puts `digit` into the open cell `cell` and removes it from the candidates of the cell's row,
// column and box.
void PlaceDigit(CandidateState& state, int cell, int digit);

// Removes the digits of `digits` from the candidates of `cell`; true when one was there.
inline bool RemoveCandidates(CandidateState& state, int cell, CandidateMask digits) {
    const auto index = static_cast<std::size_t>(cell);
    const CandidateMask before = state.candidates[index];
    state.candidates[index] = static_cast<CandidateMask>(before & ~digits);
    return state.candidates[index] != before;
}

// Whether the state has met a dead end a person would see: an open cell without a candidate,
// or a unit in which some digit is neither placed nor a candidate of any cell.
bool HasContradiction(const CandidateState& state);

// Whether every cell holds a digit.
bool IsFilled(const CandidateState& state);
