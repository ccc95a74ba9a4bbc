// Fresh boards for measuring the exact solver on boards nobody tuned it on: one set of one kind,
// drawn from a seed, one board a line on standard output. A new seed gives a new set, so that
// a change to the solver is tuned on one seed and confirmed on another.
//
// Usage: cellarithmics_heldout KIND COUNT SEED
//   unique       one solution, 24 to 30 givens: a drawn complete grid whose cells, in a drawn
//                order, are taken away while one solution is left, until the drawn number of
//                givens is reached (a board that gets stuck above it is drawn again)
//   minimal      one solution, and no given can go: the maker behind --generate, on the seeds
//                CandidateSeed(SEED, i)
//   unsolvable   no solution, 17 to 25 givens: every other board is scattered givens that do
//                not clash, the others a part of a complete grid with one given changed to a
//                digit that does not clash; kept when the board has no solution
//   several      two solutions or more, 12 to 22 givens: a part of a complete grid
// Not part of `make bench`: bench/heldout.sh makes the sets and times them beside tdoku.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/exact/complete_grid.h"
#include "core/exact/exact_solver.h"
#include "core/exact/puzzle_maker.h"
#include "core/exact/seeded_draws.h"

namespace {

// A number from `low` to `high`, each as likely.
std::int32_t Between(SeededDraws& draws, std::int32_t low, std::int32_t high) {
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
    const PuzzleCells grid = DrawCompleteGrid(draws);
    const std::array<std::int32_t, 81> order = DrawnOrder(draws);
    PuzzleCells board{};
    for (std::int32_t k = 0; k < givens; ++k) {
        const auto cell = static_cast<std::size_t>(order[static_cast<std::size_t>(k)]);
        board[cell] = grid[cell];
    }
    return board;
}

bool DrawUnique(SeededDraws& draws, PuzzleCells& board) {
    const std::int32_t target = Between(draws, 24, 30);
    board = DrawCompleteGrid(draws);
    std::int32_t givens = 81;
    for (const std::int32_t cell : DrawnOrder(draws)) {
        if (givens == target) return true;
        const std::uint8_t digit = board[static_cast<std::size_t>(cell)];
        board[static_cast<std::size_t>(cell)] = 0;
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
        if (digit == board[static_cast<std::size_t>(cell)]) return false;
        board[static_cast<std::size_t>(cell)] = 0;
        if (!Fits(board, cell, digit)) return false;
        board[static_cast<std::size_t>(cell)] = digit;
    }
    return SolutionsUpTo(board, 1) == 0;
}

bool DrawSeveral(SeededDraws& draws, PuzzleCells& board) {
    board = PartOfGrid(draws, Between(draws, 12, 22));
    return SolutionsUpTo(board, 2) == 2;
}

void Print(const PuzzleCells& board) {
    char line[83];
    for (std::size_t i = 0; i < 81; ++i) {
        line[i] = board[i] == 0 ? '.' : static_cast<char>('0' + board[i]);
    }
    line[81] = '\n';
    line[82] = '\0';
    std::fputs(line, stdout);
}

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: cellarithmics_heldout unique|minimal|unsolvable|several COUNT SEED\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) Usage();
    const std::string kind = argv[1];
    char* end = nullptr;
    const long long count = std::strtoll(argv[2], &end, 10);
    if (*end != '\0' || count < 0) Usage();
    const unsigned long long seed = std::strtoull(argv[3], &end, 10);
    if (*end != '\0') Usage();
    if (kind != "unique" && kind != "minimal" && kind != "unsolvable" && kind != "several") {
        Usage();
    }
    // Each board from a stream of its own, so that board i of a seed does not depend on COUNT.
    for (std::int64_t index = 0; index < count; ++index) {
        const std::uint64_t boardSeed = CandidateSeed(seed, static_cast<std::uint64_t>(index));
        if (kind == "minimal") {
            Print(MakeMinimalPuzzle(boardSeed, false).puzzle);
            continue;
        }
        SeededDraws draws(boardSeed);
        PuzzleCells board{};
        for (;;) {
            const bool drawn = kind == "unique"       ? DrawUnique(draws, board)
                               : kind == "unsolvable" ? DrawUnsolvable(draws, index, board)
                                                      : DrawSeveral(draws, board);
            if (drawn) break;
        }
        Print(board);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
