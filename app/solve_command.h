#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/solve_pipeline.h"

// The name that messages give standard input.
inline constexpr std::string_view STANDARD_INPUT_NAME = "standard input";

// The most threads --jobs may ask for; the default, one for each online processor, is held
// to it too.
inline constexpr std::int32_t MAX_SOLVE_JOBS = 256;

// Answers the lines of `input`, the FILE operand `file` ("-" for standard input) as the solve
// command reads it: one line on `output` for each puzzle line (its first solution in reading
// order, "unsolvable" or "invalid") and, for each invalid one, "FILE:LINE: what is wrong" on
// `errors`; a binary input (a NUL byte) is named on `errors` and skipped from the block that
// holds the NUL. Counts into `tally`. Holds one line's first characters at most for each line
// on its way, whatever the input. Writes out all that is answered whenever `input` has nothing
// more ready, so that a reader at the other end of a pipe sees each answer before the next
// line is needed. Returns false as soon as `output` fails, having stopped reading.
bool SolveStream(std::istream& input, std::string_view file, std::ostream& output,
                 std::ostream& errors, const SolveOptions& options, SolveTally& tally);

// The exit status of a solve run: 2 when a line was invalid or an input unreadable, else 1
// when a puzzle had no solution, else 0.
int SolveStatus(const SolveTally& tally);

// The solve command: reads `files` in order, standard input for "-" and when there are none,
// answering on standard output with `options.jobs` threads solving (0: one for each online
// processor, at most MAX_SOLVE_JOBS), and telling faults on standard error; a file that cannot
// be read is named there and the others are still read. Returns the exit status. A reader
// that closes standard output early ends it without a word: through SIGPIPE, or with
// status 2 where SIGPIPE is ignored.
int RunSolveCommand(const std::vector<std::string>& files, const SolveOptions& options);
