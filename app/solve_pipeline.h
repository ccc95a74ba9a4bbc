#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "app/answer_format.h"
#include "app/input_reader.h"

// How a solve run answers.
struct SolveOptions {
    std::int32_t jobs = 1;  // threads that solve, 1 or more
    bool unique = false;    // each solution also says whether it is the only one
    OutputFormat format = OutputFormat::Line;
    std::int64_t countLimit = 0;  // count each puzzle's solutions up to this many; 0 counts none
    bool grade = false;           // grade each solved puzzle for a person
};

// How an input is named: in the faults of its invalid puzzles ("puzzles.txt", "standard
// input", its bytes escaped), and as the source of its answers in JSON and CSV (the file's name
// as given, "-" for standard input).
struct InputNames {
    std::string faults;
    std::string source;
};

// What a solve run met, counted over every input it read.
struct SolveTally {
    std::int64_t solved = 0;      // puzzles answered with a solution
    std::int64_t unsolvable = 0;  // puzzles answered "unsolvable"
    std::int64_t invalid = 0;     // lines and grids answered "invalid"
    bool unreadable = false;      // an input could not be opened or read to its end
};

// The reading side of a solve run: what the reading thread passes every input through.
class SolveFeed {
public:
    SolveFeed() = default;
    SolveFeed(const SolveFeed&) = delete;
    SolveFeed& operator=(const SolveFeed&) = delete;

    // Reads `source` to its end (ReadPuzzles) and passes on each of its puzzles to be answered
    // in turn, named by `names`. Whenever `source` has nothing more ready, everything answered
    // so far is to be written out. A NUL byte ends the input as Binary: the puzzles before its
    // line are answered. Waits while the puzzles not yet written fill the run's bounded room.
    virtual InputRead ReadPuzzlesOf(std::streambuf& source, const InputNames& names) = 0;

    // Writes `message`, a whole line, on the error stream once everything before it is
    // written, and counts an input as unreadable.
    virtual void TellUnreadable(std::string message) = 0;

    // A descriptor that polls readable once the run is stopping: a reader that waits on a
    // descriptor of its own waits on this one too (see FdReadBuffer).
    virtual int StopFd() const = 0;

protected:
    ~SolveFeed() = default;
};

// Runs a solve: `read` runs on a thread of its own and passes every input through the feed,
// `options.jobs` threads solve the lines, and this thread writes each line's answer on
// `output` and the faults and messages on `errors`, in the order of the input: an answer
// before its fault, so that both streams sent to one place read in order. Memory stays
// bounded whatever the input: the reading waits while the run's room is full. Returns false
// as soon as `output` fails, after stopping the reading and the solving. Adds what it met to
// `tally`. Throws std::system_error when not even one thread can be started.
bool RunSolvePipeline(const SolveOptions& options, const std::function<void(SolveFeed&)>& read,
                      std::ostream& output, std::ostream& errors, SolveTally& tally);
