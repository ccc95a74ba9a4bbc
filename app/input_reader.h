#pragma once

#include <cstdint>
#include <functional>
#include <streambuf>
#include <string>

#include "app/puzzle_line.h"

// How the reading of one input ended.
enum class InputEnd {
    Whole,    // at its end: every line was handed on
    Binary,   // at a NUL byte: see ReadInputLines
    Stopped,  // a hand-over asked to stop: nothing more was read
};

// What the reading of one input came to.
struct InputRead {
    InputEnd end = InputEnd::Whole;
    std::int64_t nulLine = 0;  // for Binary: the line that holds the first NUL byte
};

// Takes a finished line and its number (from 1); false stops the reading.
using TakeLine = std::function<bool(const LineSketch& line, std::int64_t number)>;

// Called before each block is read, where the reader waits when the input has nothing ready;
// false stops the reading.
using BeforeBlock = std::function<bool()>;

// The one reader of puzzle input, for --solve and --puzzle alike: reads `source` to its end in
// blocks, in constant memory however long its lines are, and hands each line to `take`, numbered
// from 1; a UTF-8 byte-order mark at its very start is passed over and the last line needs no
// line end. A NUL byte makes the input binary from its line on: the lines before that line are
// handed on, and the reading ends as Binary.

InputRead ReadInputLines(std::streambuf& source, const TakeLine& take,
                         const BeforeBlock& beforeBlock = {});

// What a message says, after the input's name, of an input that a NUL byte on `nulLine` made
// binary: "binary file, skipped (a NUL byte on line 4)".
std::string BinaryInputFault(std::int64_t nulLine);
