/*
 * Joins two random_device draws into a 64-bit seed and tries consecutive seeds until a puzzle has
 * the wanted grade.
 */
#include "app/fresh_puzzle.h"

#include <random>

#include "core/exact/puzzle_maker.h"

PuzzleCells FreshPuzzle(std::optional<Grade> grade) {
    std::random_device entropy;
    std::uint64_t seed = (std::uint64_t{entropy()} << 32) | entropy();
    for (;;) {
        const PuzzleCells puzzle = MakeMinimalPuzzle(seed++, false);
        if (!grade || GradePuzzle(puzzle) == *grade) return puzzle;
    }
}
