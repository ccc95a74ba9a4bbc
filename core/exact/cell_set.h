#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// A set of the board's 81 cells, by their index in reading order, in two words, so that asking
// whether two sets meet costs two instructions.
class CellSet {
public:
    // Puts `cell` (0 to 80) into the set.
    constexpr void Add(std::size_t cell) { words_[cell / 64] |= std::uint64_t{1} << (cell % 64); }

    // Takes `cell` (0 to 80) out of the set.
    constexpr void Remove(std::size_t cell) {
        words_[cell / 64] &= ~(std::uint64_t{1} << (cell % 64));
    }

    // Whether `cell` (0 to 80) is in the set.
    constexpr bool Holds(std::size_t cell) const {
        return (words_[cell / 64] >> (cell % 64) & 1U) != 0;
    }

    // Whether the two sets share a cell.
    constexpr bool Meets(const CellSet& other) const {
        return ((words_[0] & other.words_[0]) | (words_[1] & other.words_[1])) != 0;
    }

    // How many cells the set holds.
    constexpr int Count() const { return std::popcount(words_[0]) + std::popcount(words_[1]); }

    friend constexpr bool operator==(const CellSet&, const CellSet&) = default;

private:
    std::array<std::uint64_t, 2> words_{};
};
