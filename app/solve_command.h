#pragma once

#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/solve_pipeline.h"

// The name that messages give standard input.
inline constexpr std::string_view STANDARD_INPUT_NAME = "standard input";

// The most threads --jobs may ask for; the default, one for each online processor, is held
// to it too.
inline constexpr std::int32_t MAX_SOLVE_JOBS = 256;

// The threads that solve or generate: `jobs`, or for 0 one for each online processor, at most
// MAX_SOLVE_JOBS.
std::int32_t SolvingThreads(std::int32_t jobs);

// Reads `source`, the FILE operand `file` ("-" for standard input), as one input of a solve run
// through `feed`: its invalid lines are named in faults by `file`, with every byte that is not
// printable ASCII escaped, and a binary input (a NUL byte) is named on the error stream and
// skipped from the block that holds the NUL. False when the run is stopping.
bool ReadSolveInput(SolveFeed& feed, std::streambuf& source, std::string_view file);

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
