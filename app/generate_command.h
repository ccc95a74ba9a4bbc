#pragma once

#include <cstdint>
#include <optional>

#include "core/grade/grader.h"

// What --generate asks for.
struct GenerateOptions {
    std::int64_t count = 1;             // puzzles to write, 1 or more
    std::optional<std::uint64_t> seed;  // the run's seed; none draws one at random
    bool symmetric = false;             // givens symmetric under a half turn
    std::optional<Grade> grade;         // write only puzzles of this grade
    std::int32_t jobs = 0;              // threads that make puzzles; 0 one for each processor
};

// The generate command: writes `options.count` minimal puzzles with one solution on standard
// output, one line each. Returns the exit status: 0, or 2 when standard output could not be
// written (a reader that closes it early ends the run without a word, as for --solve).
int RunGenerateCommand(const GenerateOptions& options);
