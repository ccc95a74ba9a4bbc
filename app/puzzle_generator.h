#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/grade/grader.h"
#include "core/puzzle_cells.h"

// A run of the generator: candidate puzzles drawn from one seed, candidate k from the k-th
// seed that the run's seed gives (CandidateSeed), so that each candidate is the same whatever
// thread makes it and whenever.
struct GenerateSettings {
    std::uint64_t seed = 0;
    bool symmetric = false;      // the givens symmetric under a half turn
    std::optional<Grade> grade;  // keep only the puzzles of this grade; none keeps all
};

// Candidate `index` of the run: a minimal puzzle with one solution, kept when it has the grade
// asked for.
std::optional<PuzzleCells> CandidatePuzzle(const GenerateSettings& settings, std::uint64_t index);

// The first `count` kept candidates of the run in the order of their index, each as a line of
// 81 cells ('.' a blank) and a line end, handed to `write` in pieces of whole lines:
// `threads` threads make the candidates, and the lines are the same for any number of them.
// Stops when `write` answers false, and answers false then.
bool GeneratePuzzles(const GenerateSettings& settings, std::int64_t count, std::int32_t threads,
                     const std::function<bool(std::string_view)>& write);

// A seed drawn from the system's entropy, for a run that names none.
std::uint64_t RandomSeed();

// A minimal puzzle with one solution from a seed drawn at random, of `grade` when one is given.
PuzzleCells FreshPuzzle(std::optional<Grade> grade);
