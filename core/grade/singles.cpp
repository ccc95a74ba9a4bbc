#include "core/grade/singles.h"

#include <bit>

namespace {

// Whether some cell's mask has one bit: a pass without branches, so that the sweeps that find
// none, about as many as those that do, cost little.
bool AnyNakedSingle(const CandidateState& state) {
    bool any = false;
    for (const CandidateMask mask : state.candidates) {
        any |= (mask != 0) & ((mask & (mask - 1)) == 0);
    }
    return any;
}

}  // namespace

bool NakedSingles(CandidateState& state) {
    if (!AnyNakedSingle(state)) return false;
    bool placed = false;
    for (int cell = 0; cell < CELLS; ++cell) {
        const CandidateMask mask = state.candidates[static_cast<std::size_t>(cell)];
        // A mask of one bit is the one that clearing its lowest bit leaves empty.
        if (mask == 0 || (mask & (mask - 1)) != 0) continue;
        PlaceDigit(state, cell, std::countr_zero(mask) + 1);
        placed = true;
    }
    return placed;
}

bool HiddenSingles(CandidateState& state) {
    bool placed = false;
    for (const auto& unit : UNIT_CELLS) {
        CandidateMask once = 0;
        CandidateMask twice = 0;
        for (const std::uint8_t cell : unit) {
            const CandidateMask mask = state.candidates[cell];
            twice |= once & mask;
            once |= mask;
        }
        for (CandidateMask lone = once & static_cast<CandidateMask>(~twice); lone != 0;
             lone &= static_cast<CandidateMask>(lone - 1)) {
            const auto bit = static_cast<CandidateMask>(lone & -lone);
            // A digit placed just before in this unit may have taken this one's only cell.
            for (const std::uint8_t cell : unit) {
                if ((state.candidates[cell] & bit) == 0) continue;
                PlaceDigit(state, cell, std::countr_zero(bit) + 1);
                placed = true;
                break;
            }
        }
    }
    return placed;
}
