#include "core/grade/fish.h"

#include <array>
#include <bit>

#include "core/grade/nine_bits.h"

namespace {

using NineMasks = std::array<std::uint16_t, 9>;

// The cell where base line `base` crosses cover line `cover`, rows as the base or columns.
int Crossing(bool rowsAsBase, int base, int cover) {
    return rowsAsBase ? base * 9 + cover : cover * 9 + base;
}

// For each base line, the cover lines where `bit` is a candidate, as bit i for cover line i.
NineMasks CoverPlaces(const CandidateState& state, CandidateMask bit, bool rowsAsBase) {
    NineMasks places{};
    for (int base = 0; base < 9; ++base) {
        for (int cover = 0; cover < 9; ++cover) {
            if ((state.candidates[static_cast<std::size_t>(Crossing(rowsAsBase, base, cover))] &
                 bit) != 0) {
                places[static_cast<std::size_t>(base)] |= static_cast<std::uint16_t>(1U << cover);
            }
        }
    }
    return places;
}

// The base lines with between one and `size` places: those that can be part of a fish.
std::uint16_t Eligible(const NineMasks& places, int size) {
    std::uint16_t eligible = 0;
    for (std::size_t i = 0; i < 9; ++i) {
        const int count = BitCount(places[i]);
        if (count >= 1 && count <= size) eligible |= static_cast<std::uint16_t>(1U << i);
    }
    return eligible;
}

// Removes the digit of `bit` from the cover lines of the first fish whose removals make
// progress; whether there was one.
bool OneFish(CandidateState& state, CandidateMask bit, int size, bool rowsAsBase) {
    const NineMasks places = CoverPlaces(state, bit, rowsAsBase);
    return AnySet(Eligible(places, size), size, [&](std::uint16_t base) {
        std::uint16_t cover = 0;
        for (std::uint16_t left = base; left != 0; left &= static_cast<std::uint16_t>(left - 1)) {
            cover |= places[static_cast<std::size_t>(std::countr_zero(left))];
        }
        if (BitCount(cover) != size) return false;
        bool removed = false;
        for (int line = 0; line < 9; ++line) {
            if (HasIndex(base, static_cast<unsigned>(line))) continue;
            for (std::uint16_t left = cover; left != 0;
                 left &= static_cast<std::uint16_t>(left - 1)) {
                removed |= RemoveCandidates(
                    state, Crossing(rowsAsBase, line, std::countr_zero(left)), bit);
            }
        }
        return removed;
    });
}

}  // namespace

bool Fish(CandidateState& state, int size) {
    bool removed = false;
    for (int digit = 1; digit <= 9; ++digit) {
        // A removal can make new fish of the same digit, so it is searched again.
        while (OneFish(state, DigitBit(digit), size, true)) removed = true;
        while (OneFish(state, DigitBit(digit), size, false)) removed = true;
    }
    return removed;
}
