#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// What a solve run met, counted over every input it read.
struct SolveTally {
    std::int64_t solved = 0;      // puzzle lines answered with a solution
    std::int64_t unsolvable = 0;  // puzzle lines answered "unsolvable"
    std::int64_t invalid = 0;     // lines answered "invalid"
    bool unreadable = false;      // an input could not be opened or read to its end
};

// The name that messages give standard input.
inline constexpr std::string_view STANDARD_INPUT_NAME = "standard input";

// Answers the lines of `input` as they arrive: one line on `output` for each puzzle line (its
// first solution in reading order, "unsolvable" or "invalid") and, for each invalid one,
// "NAME:LINE: what is wrong" on `errors`, counting into `tally`. Holds one line's first
// characters at most, whatever the input. Flushes `output` whenever `input` has nothing
// more ready, so that a reader at the other end of a pipe sees each answer before the next
// line is needed. Returns false, at once, when `output` fails.
bool SolveStream(std::istream& input, std::string_view name, std::ostream& output,
                 std::ostream& errors, SolveTally& tally);

// The exit status of a solve run: 2 when a line was invalid or an input unreadable, else 1
// when a puzzle had no solution, else 0.
int SolveStatus(const SolveTally& tally);

// The solve command: reads `files` in order, standard input for "-" and when there are none,
// answering on standard output and telling faults on standard error; a file that cannot be
// read is named there and the others are still read. Returns the exit status. A reader
// that closes standard output early ends it without a word: through SIGPIPE, or with
// status 2 where SIGPIPE is ignored.
int RunSolveCommand(const std::vector<std::string>& files);
