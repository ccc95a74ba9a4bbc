#pragma once

#include <cstdint>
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
