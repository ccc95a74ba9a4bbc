#pragma once

#include <array>
#include <cstdint>

// A puzzle or a solution as 81 cells in reading order: 0 a blank, 1..9 a digit.
using PuzzleCells = std::array<std::uint8_t, 81>;
