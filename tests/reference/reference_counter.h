#pragma once

// A brute-force counter of Sudoku solutions that the tests judge the program by. It shares no
// code with the program: a depth-first search over the cells with a mask of the digits each row,
// column and box already holds, branching on the open cell with the fewest digits left.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

// A board in reading order: 0 a blank, 1 to 9 a digit.
using ReferenceGrid = std::array<std::uint8_t, 81>;

// For each cell in reading order, the digits it may take: bit d - 1 for the digit d.
using AllowedDigits = std::array<std::uint16_t, 81>;

inline constexpr std::uint16_t ANY_DIGIT = 0x1FF;

// For each cell, the order in which the search tries its digits (1 to 9).
using DigitOrders = std::array<std::array<std::uint8_t, 9>, 81>;

// Each given may take only its own digit, each blank any digit.
AllowedDigits AllowedOf(const ReferenceGrid& board);

// What a search met: the solutions in the order it met them, and whether those are all.
struct ReferenceSolutions {
    std::vector<ReferenceGrid> grids;
    bool complete = false;  // the search ended on its own, so `grids` holds every solution
};

// The grids that give every cell one of its allowed digits, no digit twice in a row, column or
// box: at most `limit` of them, the search stopping after `nodes` positions.
ReferenceSolutions EnumerateSolutions(
    const AllowedDigits& allowed, std::size_t limit,
    std::int64_t nodes = std::numeric_limits<std::int64_t>::max());

// How many solutions `allowed` has, counted up to `limit`.
std::int64_t CountSolutions(const AllowedDigits& allowed, std::int64_t limit);

// The solution whose 81 digits, read in reading order, come first; none when there is none.
std::optional<ReferenceGrid> FirstSolution(const AllowedDigits& allowed);

// A complete grid, each cell trying its digits in an order drawn from `random`.
ReferenceGrid RandomGrid(std::mt19937& random);
