#pragma once

#include <array>
#include <cstdint>
#include <optional>

// A puzzle or a solution as 81 cells in reading order: 0 a blank, 1..9 a digit.
using PuzzleCells = std::array<std::uint8_t, 81>;

// Two givens with the same digit in one row, column or box.
struct GivenClash {
    enum class Unit { Row, Column, Box };
    std::int32_t digit = 0;
    Unit unit = Unit::Row;
    std::int32_t number = 0;  // the row or column 1..9; boxes 1..9 in reading order
};

// The first clash among the givens of `cells`, scanning rows, then columns, then boxes, each in
// order; none when every digit stands at most once in each of them.
std::optional<GivenClash> FindGivenClash(const PuzzleCells& cells);
