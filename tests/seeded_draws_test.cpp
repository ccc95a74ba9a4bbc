// The puzzle maker's random numbers: the published test vectors of splitmix64 and xoshiro256**,
// the evenness of Below, and the seeds of a run's candidates.
#include "core/exact/seeded_draws.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(SeededDrawsTest, SplitMix64GivesItsReferenceSequenceFromZero) {
    std::uint64_t state = 0;
    const std::array<std::uint64_t, 3> expected = {0xE220A8397B1DCDAFULL, 0x6E789E6AA1B965F4ULL,
                                                   0x06C45D188009454FULL};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(SplitMix64(state), expected[k]) << "word " << k;
    }
    EXPECT_EQ(state, 3 * 0x9E3779B97F4A7C15ULL);
}

TEST(SeededDrawsTest, Xoshiro256StarStarGivesItsReferenceSequenceFromOneTwoThreeFour) {
    SeededDraws draws = SeededDraws::FromState({1, 2, 3, 4});
    const std::array<std::uint64_t, 4> expected = {11520, 0, 1509978240, 1215971899390074240};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(draws.Next(), expected[k]) << "word " << k;
    }
}

TEST(SeededDrawsTest, TheSameSeedDrawsTheSameAndNeighbouringSeedsDoNot) {
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        SeededDraws first(seed);
        SeededDraws again(seed);
        SeededDraws next(seed + 1);
        int same = 0;
        for (int k = 0; k < 64; ++k) {
            const std::uint64_t word = first.Next();
            EXPECT_EQ(word, again.Next()) << "seed " << seed << ", word " << k;
            same += word == next.Next() ? 1 : 0;
        }
        EXPECT_EQ(same, 0) << "seeds " << seed << " and " << seed + 1;
    }
}

TEST(SeededDrawsTest, BelowStaysInRangeAndDrawsEachNumberAsOften) {
    struct Case {
        std::uint32_t bound;
        std::uint64_t seed;
    };
    // Small and large bounds, and one just above 2^31, where a plain modulo of 32 random bits
    // would draw the low half twice as often.
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {9, 4}, {41, 5}, {81, 6}, {2147483649U, 7}};
    for (const Case& c : cases) {
        SeededDraws draws(c.seed);
        // The counts of ten equal ranges of the numbers, over 100,000 draws.
        constexpr int DRAWS = 100000;
        const std::uint64_t bins = c.bound < 10 ? c.bound : 10;
        std::vector<int> counts(bins);
        for (int k = 0; k < DRAWS; ++k) {
            const std::uint32_t value = draws.Below(c.bound);
            ASSERT_LT(value, c.bound) << "bound " << c.bound << ", draw " << k;
            ++counts[value * bins / c.bound];
        }
        for (std::size_t bin = 0; bin < bins; ++bin) {
            // Range `bin` holds the numbers v with v * bins / bound == bin, whose count is a
            // difference of two ceilings; 5% is more than ten standard deviations away for
            // the smallest share here.
            const auto ceilOf = [&](std::uint64_t k) { return (k * c.bound + bins - 1) / bins; };
            const double share = static_cast<double>(DRAWS) *
                                 static_cast<double>(ceilOf(bin + 1) - ceilOf(bin)) /
                                 static_cast<double>(c.bound);

            EXPECT_NEAR(counts[bin], share, 0.05 * share)
                << "bound " << c.bound << ", range " << bin << " of " << bins;
        }
    }
}

TEST(SeededDrawsTest, CandidateSeedsOfNearbyRunsAndIndicesAreAllDistinct) {
    std::set<std::uint64_t> seeds;
    for (std::uint64_t run = 0; run < 100; ++run) {
        for (std::uint64_t index = 0; index < 100; ++index) {
            seeds.insert(CandidateSeed(run, index));
        }
    }
    // Mixing the run's seed before adding the index keeps run 8 from being run 7 shifted by one.
    EXPECT_EQ(seeds.size(), 10000U);
    EXPECT_NE(CandidateSeed(7, 1), CandidateSeed(8, 0));
}

}  // namespace
