#pragma once

#include <cstdint>
#include <functional>
#include <streambuf>

#include "app/input_reader.h"
#include "app/puzzle_line.h"
#include "app/puzzle_record.h"

// Takes the next puzzle of an input, in the order they stand; false stops the reading.
using TakeRecord = std::function<bool(PuzzleRecord& record)>;

// Puts the lines of an input together into its puzzles: each puzzle line is one, and so are nine
// consecutive rows of nine cells, with rule lines anywhere between them (a grid). Blank lines,
// comments and title lines are passed over, and so are rule lines outside a grid; any other line
// is an invalid puzzle of its own. A grid whose rows break off before the ninth, or that has a
// row of another number of cells, is one invalid puzzle at its first row.
class PuzzleAssembler {
public:
    explicit PuzzleAssembler(TakeRecord take) : take_(std::move(take)) {}

    // Takes the input's next line, numbered `number`; false when a puzzle handed on asked to
    // stop.
    bool Line(const LineSketch& line, std::int64_t number);

    // At the input's end: a grid begun and not finished breaks off there.
    bool Finish();

private:
    // A line outside a grid.
    bool Outside(const PuzzleLine& line, std::int64_t number);
    // Adds a row to the grid, and hands the grid on once it has nine.
    bool AddRow(const PuzzleLine& row);
    // Hands on the grid begun, as far as it got, and starts afresh.
    bool HandOnGrid();

    TakeRecord take_;
    std::int32_t rows_ = 0;  // rows of the grid begun; 0 outside a grid
    PuzzleRecord grid_;
};

// The one reader of puzzle input, for --solve and --puzzle alike: reads `source` as
// ReadInputLines does and hands each of its puzzles to `take`, puzzle lines and grids alike.
// A NUL byte makes the input binary from its line on: the puzzles before that line are handed
// on, a grid still open there breaking off, and the reading ends as Binary.
InputRead ReadPuzzles(std::streambuf& source, const TakeRecord& take,
                      const BeforeBlock& beforeBlock = {});
