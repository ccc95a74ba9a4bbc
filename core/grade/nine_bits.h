#pragma once

#include <array>
#include <bit>
#include <cstdint>

// What the searches need of 9-bit masks (a cell's digits, a unit's cells, a digit's lines):
// the number of bits of each, and the sets of `size` of the nine indices, both in tables made
// at compile time, since the program's baseline processor has no popcount instruction.

// The number of bits set in each 9-bit mask.
constexpr std::array<std::uint8_t, 512> MakeBitCounts() {
    std::array<std::uint8_t, 512> counts{};
    for (std::size_t mask = 1; mask < counts.size(); ++mask) {
        counts[mask] = static_cast<std::uint8_t>(counts[mask >> 1U] + (mask & 1U));
    }
    return counts;
}

inline constexpr std::array<std::uint8_t, 512> BIT_COUNTS = MakeBitCounts();

// The number of bits set in the 9-bit mask `mask`.
constexpr int BitCount(std::uint16_t mask) { return BIT_COUNTS[mask & 511U]; }

// Whether index `index` (0..8) is in the 9-bit mask `mask`.
constexpr bool HasIndex(std::uint16_t mask, unsigned index) {
    return ((static_cast<unsigned>(mask) >> index) & 1U) != 0;
}

// The sets of one size, as 9-bit masks in increasing order.
struct IndexSets {
    std::array<std::uint16_t, 126> sets{};  // 126 = 9 choose 4, the most of any size used
    int count = 0;
};

// Every 9-bit mask with `size` bits set, in increasing order.
constexpr IndexSets MakeIndexSets(int size) {
    IndexSets listed;
    for (std::uint16_t mask = 0; mask < 512; ++mask) {
        if (BitCount(mask) == size) listed.sets[static_cast<std::size_t>(listed.count++)] = mask;
    }
    return listed;
}

// The sets of two, three and four indices, by size; the sizes below two are left empty.
inline constexpr std::array<IndexSets, 5> INDEX_SETS = {IndexSets{}, IndexSets{}, MakeIndexSets(2),
                                                        MakeIndexSets(3), MakeIndexSets(4)};

// Calls `visit(chosen)` for each set of `size` (2..4) of the indices in the 9-bit mask
// `eligible`, as a 9-bit mask, in increasing order of the sets' places among the eligible ones,
// and stops at the first call that returns true; whether one did.
template <typename Visit>
bool AnySet(std::uint16_t eligible, int size, Visit visit) {
    std::array<std::uint8_t, 9> index{};
    std::size_t count = 0;
    for (; eligible != 0; eligible &= static_cast<std::uint16_t>(eligible - 1)) {
        index[count++] = static_cast<std::uint8_t>(std::countr_zero(eligible));
    }
    const IndexSets& sets = INDEX_SETS[static_cast<std::size_t>(size)];
    // The sets run in increasing order, so those within the first `count` places come first.
    const unsigned end = 1U << count;
    for (int s = 0; s < sets.count && sets.sets[static_cast<std::size_t>(s)] < end; ++s) {
        std::uint16_t chosen = 0;
        for (std::uint16_t places = sets.sets[static_cast<std::size_t>(s)]; places != 0;
             places &= static_cast<std::uint16_t>(places - 1)) {
            chosen |= static_cast<std::uint16_t>(
                1U << index[static_cast<std::size_t>(std::countr_zero(places))]);
        }
        if (visit(chosen)) return true;
    }
    return false;
}
