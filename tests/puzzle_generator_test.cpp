// The generator's runs: what `write` is handed and when it stops, and the fresh puzzles that
// --puzzle new watches.
#include "app/puzzle_generator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/reference/reference_counter.h"

namespace {

// Gives the 81 cells in reading order with '.' for a blank, the form in which GeneratePuzzles
// writes them.
std::string LineOf(const PuzzleCells& puzzle) {
    std::string line;
    for (const std::uint8_t cell : puzzle) line += cell == 0 ? '.' : static_cast<char>('0' + cell);
    return line;
}

TEST(PuzzleGeneratorTest, KeepsOnlyTheCandidatesOfTheGradeAskedAndInTheirOrder) {
    const GenerateSettings any{42, false, std::nullopt};
    const GenerateSettings hard{42, false, Grade::HARD};
    std::string expected;
    // A written puzzle takes 82 characters, 81 cells and a line end, so the loop goes on until
    // four hard ones, 328 characters, are gathered.
    for (std::uint64_t index = 0; expected.size() < 4 * 82; ++index) {
        const std::optional<PuzzleCells> puzzle = CandidatePuzzle(any, index);
        ASSERT_TRUE(puzzle) << "without a grade every candidate is kept";
        const bool isHard = GradePuzzle(*puzzle) == Grade::HARD;
        EXPECT_EQ(CandidatePuzzle(hard, index).has_value(), isHard) << index;
        if (isHard) expected += LineOf(*puzzle) + "\n";
    }
    // Three threads have to write the same bytes as one, so the order of the candidates must not
    // depend on which thread is done first.
    for (const std::int32_t threads : {1, 3}) {
        std::string written;
        ASSERT_TRUE(GeneratePuzzles(hard, 4, threads, [&](std::string_view lines) {
            written += lines;
            return true;
        }));
        EXPECT_EQ(written, expected) << threads << " threads";
    }
}

TEST(PuzzleGeneratorTest, AWriteThatFailsEndsTheRun) {
    for (const std::int32_t threads : {1, 4}) {
        int writes = 0;
        // With a billion puzzles asked for, only the refused write can end this run soon.
        const bool ended = GeneratePuzzles({1, false, std::nullopt}, 1'000'000'000, threads,
                                           [&](std::string_view lines) {
                                               EXPECT_EQ(lines.size() % 82, 0U);
                                               // The first call returns true and the second false;
                                               // a third call would raise the count above 2.
                                               return ++writes < 2;
                                           });
        EXPECT_FALSE(ended) << threads << " threads";
        EXPECT_EQ(writes, 2) << threads << " threads";
    }
}

TEST(PuzzleGeneratorTest, AFreshPuzzleHasOneSolutionTheGradeAskedAndIsNewEachTime) {
    for (const Grade grade : {Grade::EASY, Grade::HARD, Grade::GUESS}) {
        const PuzzleCells puzzle = FreshPuzzle(grade);
        EXPECT_EQ(GradePuzzle(puzzle), grade) << LineOf(puzzle);
        // Counting up to 2 is enough to tell a single solution from several.
        EXPECT_EQ(CountSolutions(AllowedOf(puzzle), 2), 1) << LineOf(puzzle);
    }
    EXPECT_NE(LineOf(FreshPuzzle(std::nullopt)), LineOf(FreshPuzzle(std::nullopt)));
}

}  // namespace
