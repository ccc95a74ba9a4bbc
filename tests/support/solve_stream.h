#pragma once

#include <istream>
#include <ostream>
#include <string_view>

#include "app/solve_pipeline.h"

// Answers the lines of `input`, the FILE operand `file` ("-" for standard input), in a solve run
// of its own, as the solve command answers each of its inputs: one line on `output` for each
// puzzle line and, for each invalid one, "FILE:LINE: what is wrong" on `errors`. Counts into
// `tally`; false as soon as `output` fails.
bool SolveStream(std::istream& input, std::string_view file, std::ostream& output,
                 std::ostream& errors, const SolveOptions& options, SolveTally& tally);
