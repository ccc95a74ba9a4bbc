#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/board.h"

// The board of built-in puzzle `difficulty` once the search has solved it.
Board SolvedBoard(std::int32_t difficulty);

// The bytes a printer receives for the hard copy of `board`: each page line ended by CR LF.
std::string PageBytes(const Board& board);

// Sends what this process writes to standard output and error to a file of its own while it
// lives, so that a test can see whether anything at all was written.
class OutputCapture {
public:
    OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;
    ~OutputCapture();

    // False when the outputs could not be redirected, so nothing would be seen.
    bool ok() const { return file_ >= 0; }

    // Restores both outputs and returns what was written to them meanwhile.
    std::string Finish();

private:
    int file_ = -1;
    int savedOut_ = -1;
    int savedError_ = -1;
};

// What a function run on a terminal of its own did.
struct TerminalRun {
    std::optional<int> status;  // its exit code; none when it had not ended within the limit
    std::chrono::milliseconds took{};
    std::string written;  // every byte it wrote to the terminal
};

// Runs `body` in a child process whose controlling terminal, standard input, output and error
// are a new pseudo-terminal, as for a program started in a terminal window, so that whatever
// is written to the terminal by any route is seen; the child is killed once `limit` has passed.
TerminalRun RunOnOwnTerminal(const std::function<int()>& body, std::chrono::milliseconds limit);
