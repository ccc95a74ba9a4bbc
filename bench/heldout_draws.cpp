/*
 * Draws boards of three kinds from a stream of random numbers and uses the exact solver to check
 * that each has the number of solutions its kind asks for. Every draw comes from the caller's
 * stream, so the order of the draws decides which board a seed gives. A false result leaves a
 * rejected board behind, but each function overwrites the board at its start, so the caller can
 * call again with the same stream, which has moved on.
 */
#include "heldout_draws.h"

#include <array>
#include <cstddef>
#include <utility>

#include "core/exact/complete_grid.h"
#include "core/exact/exact_solver.h"

namespace {

// A number from `low` to `high`, each as likely.
std::int32_t Between(SeededDraws& draws, std::int32_t low, std::int32_t high) {
    // The 1 added makes high itself reachable: 24 to 30 asks for one of 7 values, 0 to 6.
    return low + static_cast<std::int32_t>(draws.Below(static_cast<std::uint32_t>(high - low + 1)));
}

// The 81 cells in a drawn order (Fisher-Yates).
std::array<std::int32_t, 81> DrawnOrder(SeededDraws& draws) {
    std::array<std::int32_t, 81> order{};
    for (std::int32_t i = 0; i < 81; ++i) order[static_cast<std::size_t>(i)] = i;
    for (std::uint32_t i = 80; i > 0; --i) {
        std::swap(order[i], order[draws.Below(i + 1)]);
    }
    return order;
}

std::int64_t SolutionsUpTo(const PuzzleCells& board, std::int64_t limit) {
    return CountSolutions(board, limit).count;
}

// Whether `digit` can stand at `cell` beside the other givens of `board`.
bool Fits(const PuzzleCells& board, std::int32_t cell, std::uint8_t digit) {
    const std::int32_t row = cell / 9;
    const std::int32_t column = cell % 9;
    for (std::int32_t other = 0; other < 81; ++other) {
        if (other == cell || board[static_cast<std::size_t>(other)] != digit) continue;
        const std::int32_t r = other / 9;
        const std::int32_t c = other % 9;
        if (r == row || c == column || (r / 3 == row / 3 && c / 3 == column / 3)) return false;
    }
    return true;
}

// The first `givens` cells of a drawn order, with the digits of a drawn complete grid.
PuzzleCells PartOfGrid(SeededDraws& draws, std::int32_t givens) {
    // The grid is drawn before the order; swapping the two would change the boards of every seed.
    const PuzzleCells grid = DrawCompleteGrid(draws);
    const std::array<std::int32_t, 81> order = DrawnOrder(draws);
    PuzzleCells board{};
    for (std::int32_t k = 0; k < givens; ++k) {
        const auto cell = static_cast<std::size_t>(order[static_cast<std::size_t>(k)]);
        board[cell] = grid[cell];
    }
    return board;
}

}  // namespace

bool DrawUnique(SeededDraws& draws, PuzzleCells& board) {
    const std::int32_t target = Between(draws, 24, 30);
    board = DrawCompleteGrid(draws);
    std::int32_t givens = 81;
    // One pass is enough: a cell whose removal allows a second solution would still do so with
    // fewer givens left.
    for (const std::int32_t cell : DrawnOrder(draws)) {
        if (givens == target) return true;
        const std::uint8_t digit = board[static_cast<std::size_t>(cell)];
        board[static_cast<std::size_t>(cell)] = 0;
        // Taking a given away never loses the grid's own solution, so the count is 1 or, stopped
        // at the limit, 2.
        if (SolutionsUpTo(board, 2) == 1) {
            --givens;
        } else {
            board[static_cast<std::size_t>(cell)] = digit;
        }
    }
    return givens == target;
}

bool DrawUnsolvable(SeededDraws& draws, std::int64_t index, PuzzleCells& board) {
    const std::int32_t givens = Between(draws, 17, 25);
    if (index % 2 == 0) {
        board = PuzzleCells{};
        std::int32_t placed = 0;
        for (const std::int32_t cell : DrawnOrder(draws)) {
            if (placed == givens) break;
            const auto digit = static_cast<std::uint8_t>(Between(draws, 1, 9));
            // A cell whose digit clashes stays blank and is not tried again.
            if (!Fits(board, cell, digit)) continue;
            board[static_cast<std::size_t>(cell)] = digit;
            ++placed;
        }
    } else {
        board = PartOfGrid(draws, givens);
        std::int32_t cell = 0;
        do {
            cell = Between(draws, 0, 80);
        } while (board[static_cast<std::size_t>(cell)] == 0);
        const auto digit = static_cast<std::uint8_t>(Between(draws, 1, 9));
        // The grid's own digit would leave the board solvable, so it is turned down without a
        // count.
        if (digit == board[static_cast<std::size_t>(cell)]) return false;
        board[static_cast<std::size_t>(cell)] = 0;
        if (!Fits(board, cell, digit)) return false;
        board[static_cast<std::size_t>(cell)] = digit;
    }
    return SolutionsUpTo(board, 1) == 0;
}

bool DrawSeveral(SeededDraws& draws, PuzzleCells& board) {
    board = PartOfGrid(draws, Between(draws, 12, 22));
    // The count stops at 2, which therefore stands for two or more.
    return SolutionsUpTo(board, 2) == 2;
}
