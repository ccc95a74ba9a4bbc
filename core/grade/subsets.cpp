#include "core/grade/subsets.h"

#include <array>
#include <bit>

#include "core/grade/nine_bits.h"

namespace {

using UnitList = std::array<std::uint8_t, 9>;
using NineMasks = std::array<std::uint16_t, 9>;

// The candidates of the unit's nine cells, in the unit's order.
NineMasks CellMasks(const CandidateState& state, const UnitList& cells) {
    NineMasks masks{};
    for (std::size_t i = 0; i < 9; ++i) masks[i] = state.candidates[cells[i]];
    return masks;
}

// For each digit (index d - 1 for digit d), the unit's cells that can take it, as bit i for
// the unit's i-th cell.
NineMasks DigitPlaces(const CandidateState& state, const UnitList& cells) {
    NineMasks places{};
    for (std::size_t i = 0; i < 9; ++i) {
        for (CandidateMask left = state.candidates[cells[i]]; left != 0;
             left &= static_cast<CandidateMask>(left - 1)) {
            places[static_cast<std::size_t>(std::countr_zero(left))] |=
                static_cast<std::uint16_t>(1U << i);
        }
    }
    return places;
}

// The indices of `masks` with between one and `size` bits: those that can be part of a set.
std::uint16_t Eligible(const NineMasks& masks, int size) {
    std::uint16_t eligible = 0;
    for (std::size_t i = 0; i < 9; ++i) {
        const int bits = BitCount(masks[i]);
        if (bits >= 1 && bits <= size) eligible |= static_cast<std::uint16_t>(1U << i);
    }
    return eligible;
}

// The union of the masks at the indices of `chosen`.
std::uint16_t UnionOf(const NineMasks& masks, std::uint16_t chosen) {
    std::uint16_t all = 0;
    for (; chosen != 0; chosen &= static_cast<std::uint16_t>(chosen - 1)) {
        all |= masks[static_cast<std::size_t>(std::countr_zero(chosen))];
    }
    return all;
}

// Removes the first naked subset's digits from the rest of the unit; whether one removed any.
bool OneNakedSubset(CandidateState& state, const UnitList& cells, int size) {
    const NineMasks masks = CellMasks(state, cells);
    return AnySet(Eligible(masks, size), size, [&](std::uint16_t chosen) {
        const CandidateMask digits = UnionOf(masks, chosen);
        if (BitCount(digits) != size) return false;
        bool removed = false;
        for (std::size_t i = 0; i < 9; ++i) {
            if (!HasIndex(chosen, static_cast<unsigned>(i)))
                removed |= RemoveCandidates(state, cells[i], digits);
        }
        return removed;
    });
}

// Removes the other candidates from the first hidden subset's cells; whether it removed any.
bool OneHiddenSubset(CandidateState& state, const UnitList& cells, int size) {
    const NineMasks places = DigitPlaces(state, cells);
    return AnySet(Eligible(places, size), size, [&](std::uint16_t digits) {
        const std::uint16_t where = UnionOf(places, digits);
        if (BitCount(where) != size) return false;
        bool removed = false;
        for (std::size_t i = 0; i < 9; ++i) {
            if (HasIndex(where, static_cast<unsigned>(i))) {
                removed |= RemoveCandidates(state, cells[i], static_cast<CandidateMask>(~digits));
            }
        }
        return removed;
    });
}

}  // namespace

bool NakedSubsets(CandidateState& state, int size) {
    bool removed = false;
    for (const UnitList& cells : UNIT_CELLS) {
        // A removal can make new subsets in the same unit, so it is searched again.
        while (OneNakedSubset(state, cells, size)) removed = true;
    }
    return removed;
}

bool HiddenSubsets(CandidateState& state, int size) {
    bool removed = false;
    for (const UnitList& cells : UNIT_CELLS) {
        while (OneHiddenSubset(state, cells, size)) removed = true;
    }
    return removed;
}
