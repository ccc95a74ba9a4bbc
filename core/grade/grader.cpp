/*
 * Grades a puzzle by running the whole ladder on it and mapping the hardest technique that made
 * progress to a grade, and converts grades to and from names. GradeOf and HighestTechnique share
 * the same cut-offs, so a change to one needs the other.
 */
#include "core/grade/grader.h"

#include <array>
#include <cstddef>

#include "core/grade/ladder.h"

namespace {

// Indexed by the numeric value of Grade, so the order must match its enumerators.
constexpr std::array<std::string_view, 5> GRADE_NAMES = {"easy", "medium", "hard", "expert",
                                                         "guess"};

}  // namespace

std::string_view GradeName(Grade grade) { return GRADE_NAMES[static_cast<std::size_t>(grade)]; }

std::optional<Grade> ReadGradeName(std::string_view name) {
    for (std::size_t i = 0; i < GRADE_NAMES.size(); ++i) {
        if (GRADE_NAMES[i] == name) return static_cast<Grade>(i);
    }
    return std::nullopt;
}

// Relies on the order of Technique: NAKED_PAIR (4) exceeds CLAIMING (3) but not HIDDEN_QUAD (9),
// so it is hard.
Grade GradeOf(Technique technique) {
    if (technique <= Technique::HIDDEN_SINGLE) return Grade::EASY;
    if (technique <= Technique::CLAIMING) return Grade::MEDIUM;
    if (technique <= Technique::HIDDEN_QUAD) return Grade::HARD;
    return Grade::EXPERT;
}

Technique HighestTechnique(Grade grade) {
    switch (grade) {
        case Grade::EASY:
            return Technique::HIDDEN_SINGLE;
        case Grade::MEDIUM:
            return Technique::CLAIMING;
        case Grade::HARD:
            return Technique::HIDDEN_QUAD;
        case Grade::EXPERT:
        case Grade::GUESS:
            return Technique::JELLYFISH;
    }
    return Technique::JELLYFISH;
}

Grade GradePuzzle(const PuzzleCells& puzzle) {
    const LadderRun run = SolveWithLadder(puzzle, Technique::JELLYFISH);
    if (!run.filled || run.contradiction) return Grade::GUESS;
    // A board given whole needs nothing at all, the least of the rungs.
    return run.hardest ? GradeOf(*run.hardest) : Grade::EASY;
}
