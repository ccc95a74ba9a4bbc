/*
 * Keeps placed digits and pencil marks in step. StartCandidates resets the state and passes the
 * givens in cell order to PlaceDigit, which strikes each digit from its three units; the two
 * checks at the end only read the result.
 */
#include "core/grade/candidate_state.h"

namespace {

// The three units that hold `cell`: its row, its column and its box.
std::array<int, 3> UnitsOf(int cell) {
    // Cell 40 gives row unit 4, column unit 9 + 4 = 13 and box unit 18 + 4 = 22.
    return {cell / 9, FIRST_COLUMN_UNIT + cell % 9, FIRST_BOX_UNIT + BoxOf(cell)};
}

}  // namespace

bool StartCandidates(const PuzzleCells& puzzle, CandidateState& state) {
    state.candidates.fill(ALL_DIGITS);
    state.cells.fill(0);
    for (int cell = 0; cell < CELLS; ++cell) {
        const int digit = puzzle[static_cast<std::size_t>(cell)];
        if (digit == 0) continue;
        // A given whose digit a given before it already took from this cell clashes with it.
        if ((state.candidates[static_cast<std::size_t>(cell)] & DigitBit(digit)) == 0) return false;
        PlaceDigit(state, cell, digit);
    }
    return true;
}

void PlaceDigit(CandidateState& state, int cell, int digit) {
    const auto bit = static_cast<CandidateMask>(~DigitBit(digit));
    for (const int unit : UnitsOf(cell)) {
        for (const std::uint8_t peer : UNIT_CELLS[static_cast<std::size_t>(unit)]) {
            state.candidates[peer] &= bit;
        }
    }
    // The loop took only `digit` from the cell itself, so its other candidates are cleared here.
    state.candidates[static_cast<std::size_t>(cell)] = 0;
    state.cells[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(digit);
}

bool HasContradiction(const CandidateState& state) {
    for (std::size_t cell = 0; cell < CELLS; ++cell) {
        // A filled cell also has mask 0, so the mask alone would not tell a dead end.
        if (state.cells[cell] == 0 && state.candidates[cell] == 0) return true;
    }
    for (const auto& unit : UNIT_CELLS) {
        CandidateMask seen = 0;
        for (const std::uint8_t cell : unit) {
            // Placed digits count too, since their cells' masks are empty.
            seen |= state.cells[cell] != 0 ? DigitBit(state.cells[cell]) : state.candidates[cell];
        }
        if (seen != ALL_DIGITS) return true;
    }
    return false;
}

bool IsFilled(const CandidateState& state) {
    for (const std::uint8_t digit : state.cells) {
        if (digit == 0) return false;
    }
    return true;
}
