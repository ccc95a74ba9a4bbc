#pragma once

#include <array>
#include <cstdint>

// Random numbers drawn from a seed, the same on every platform and with every standard library:
// the puzzle maker's draws are its own arithmetic, never std::uniform_int_distribution, whose
// output the standard leaves to each library.

// The splitmix64 finalizer: a bijection of 64-bit words whose outputs for neighbouring inputs
// look unrelated.
constexpr std::uint64_t MixBits(std::uint64_t word) {
    word = (word ^ (word >> 30)) * 0xBF58476D1CE4E5B9ULL;
    word = (word ^ (word >> 27)) * 0x94D049BB133111EBULL;
    return word ^ (word >> 31);
}

// The next word of the splitmix64 sequence whose state is `state`, which it advances.
constexpr std::uint64_t SplitMix64(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ULL;
    return MixBits(state);
}

// The seed of candidate `index` of a run seeded with `seed`, from those two alone: the run's seed
// is mixed before the index is added, so that the candidates of seeds 7 and 8 are unrelated
// rather than one run shifted along the other.
constexpr std::uint64_t CandidateSeed(std::uint64_t seed, std::uint64_t index) {
    return MixBits(MixBits(seed) + index);
}

// xoshiro256** (Blackman and Vigna), its state filled from one seed by splitmix64 as its
// authors advise: fast, 2^256 - 1 long, and sound in every statistical test a puzzle could feel.
class SeededDraws {
public:
    // The stream of `seed`; four splitmix64 words are never all zero, so every seed works.
    explicit constexpr SeededDraws(std::uint64_t seed) {
        for (std::uint64_t& word : state_) word = SplitMix64(seed);
    }

    // The stream whose state is `state`, not all zero: the reference's own test vectors start
    // from a state given word by word.
    static constexpr SeededDraws FromState(const std::array<std::uint64_t, 4>& state) {
        SeededDraws draws(0);
        draws.state_ = state;
        return draws;
    }

    // The next 64 random bits.
    constexpr std::uint64_t Next() {
        const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
        const std::uint64_t shifted = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= shifted;
        state_[3] = RotateLeft(state_[3], 45);
        return result;
    }

    // A number from 0 to `bound` - 1, each as likely (`bound` at least 1): draws below 2^64 mod
    // `bound`, which would favour the small numbers, are drawn again.
    constexpr std::uint32_t Below(std::uint32_t bound) {
        const std::uint64_t unfair = (0 - std::uint64_t{bound}) % bound;
        for (;;) {
            const std::uint64_t draw = Next();
            if (draw >= unfair) return static_cast<std::uint32_t>(draw % bound);
        }
    }

private:
    static constexpr std::uint64_t RotateLeft(std::uint64_t word, int by) {
        return (word << by) | (word >> (64 - by));
    }

    std::array<std::uint64_t, 4> state_{};
};
