/*
 * Makes the boards that a climb starts from and the small random changes that it tries on them,
 * with every choice drawn from the caller's generator. Digits are placed by FittingDigits, which
 * looks only at a cell's peers: a placed digit repeats none in its row, column or box, but the
 * board may still have no solution. Starts that need a solution, a random grid or a renamed board,
 * get it from the exact solver.
 */
#include "climb_moves.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <numeric>
#include <vector>

#include "core/exact/exact_solver.h"

namespace {

constexpr std::int32_t CELLS = 81;

// The 20 cells that share a row, column or box with each cell.
using PeerTable = std::array<std::array<std::int32_t, 20>, CELLS>;

PeerTable MakePeers() {
    PeerTable peers{};
    for (std::int32_t cell = 0; cell < CELLS; ++cell) {
        std::size_t count = 0;
        for (std::int32_t other = 0; other < CELLS; ++other) {
            const bool sameRow = other / 9 == cell / 9;
            const bool sameColumn = other % 9 == cell % 9;
            // Cells share a box when they share a band of 27 cells and a stack of three columns:
            // cell 40 has band 1 and stack 4 / 3 = 1. Eight cells of the row, eight of the column
            // and four more of the box make the 20.
            const bool sameBox = other / 27 == cell / 27 && other % 9 / 3 == cell % 9 / 3;
            if (other != cell && (sameRow || sameColumn || sameBox)) {
                peers[static_cast<std::size_t>(cell)][count++] = other;
            }
        }
    }
    return peers;
}

// Filled during static initialization, so another file's static initializer must not count on it
// being ready.
const PeerTable PEERS = MakePeers();

// A number in [0, count).
std::int32_t Below(ClimbRandom& random, std::int32_t count) {
    // The distribution includes both its ends, hence `count - 1`; `count` must be at least 1.
    return std::uniform_int_distribution<std::int32_t>(0, count - 1)(random);
}

// One of the set bits of `bits`, chosen evenly; `bits` must not be 0.
std::int32_t PickBit(ClimbRandom& random, std::uint32_t bits) {
    // Each round clears the lowest set bit, and the lowest one left is the pick: of bits 1, 2 and
    // 4, a skip of 2 clears 1 and 2 and returns 4.
    for (std::int32_t skip = Below(random, std::popcount(bits)); skip > 0; --skip) {
        bits &= bits - 1;
    }
    return std::countr_zero(bits);
}

// The reading indices of the blank cells of `board`, or of its givens.
std::vector<std::int32_t> CellsOf(const PuzzleCells& board, bool given) {
    std::vector<std::int32_t> cells;
    for (std::int32_t index = 0; index < CELLS; ++index) {
        if ((board[static_cast<std::size_t>(index)] != 0) == given) cells.push_back(index);
    }
    return cells;
}

// One of `cells`, chosen evenly; -1 when there is none.
std::int32_t PickCell(ClimbRandom& random, const std::vector<std::int32_t>& cells) {
    if (cells.empty()) return -1;
    return cells[static_cast<std::size_t>(Below(random, static_cast<std::int32_t>(cells.size())))];
}

// Gives up to `count` of `cells`, in a random order, a random digit that fits; a cell with no
// digit left that fits stays blank.
void Scatter(PuzzleCells& board, std::vector<std::int32_t> cells, std::int32_t count,
             ClimbRandom& random) {
    std::shuffle(cells.begin(), cells.end(), random);
    for (const std::int32_t index : cells) {
        // `count` must not start below 0: counting down would never meet 0, and every cell that
        // can take a digit would get one.
        if (count == 0) return;
        if (board[static_cast<std::size_t>(index)] != 0) continue;
        // Read afresh for each cell, because the digits placed so far narrow what fits here.
        const std::uint32_t fitting = FittingDigits(board, index);
        if (fitting == 0) continue;
        board[static_cast<std::size_t>(index)] =
            static_cast<std::uint8_t>(PickBit(random, fitting));
        --count;
    }
}

std::vector<std::int32_t> AllCells(std::int32_t count) {
    std::vector<std::int32_t> cells(static_cast<std::size_t>(count));
    std::iota(cells.begin(), cells.end(), 0);
    return cells;
}

// An order of 0..8 that keeps each group of three together: rows within bands and the bands,
// or columns within stacks and the stacks, as a grid's symmetries shuffle them.
std::array<std::int32_t, 9> GroupedOrder(ClimbRandom& random) {
    std::array<std::int32_t, 3> groups = {0, 1, 2};
    std::shuffle(groups.begin(), groups.end(), random);
    std::array<std::int32_t, 9> order{};
    for (std::size_t group = 0; group < 3; ++group) {
        std::array<std::int32_t, 3> inside = {0, 1, 2};
        std::shuffle(inside.begin(), inside.end(), random);
        // With groups[0] = 2 and inside = {1, 0, 2}, the order starts 7, 6, 8.
        for (std::size_t k = 0; k < 3; ++k) order[group * 3 + k] = groups[group] * 3 + inside[k];
    }
    return order;
}

// A full grid: the solver's first solution of a few random givens, its digits, rows and
// columns then shuffled so that the first-solution order leaves no mark on it.
PuzzleCells RandomGrid(ClimbRandom& random) {
    PuzzleCells grid{};
    // Random givens that fit one by one may still allow no full grid, so new ones are drawn until
    // the solver finds a solution.
    for (;;) {
        PuzzleCells seeds{};
        Scatter(seeds, AllCells(CELLS), 11, random);
        if (FindFirstSolution(seeds, grid)) break;
    }
    std::array<std::uint8_t, 10> digits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(digits.begin() + 1, digits.end(), random);
    const std::array<std::int32_t, 9> rows = GroupedOrder(random);
    const std::array<std::int32_t, 9> columns = GroupedOrder(random);
    const bool transpose = Below(random, 2) == 1;
    PuzzleCells shuffled{};
    for (std::int32_t row = 0; row < 9; ++row) {
        for (std::int32_t col = 0; col < 9; ++col) {
            const std::int32_t fromRow = rows[static_cast<std::size_t>(row)];
            const std::int32_t fromCol = columns[static_cast<std::size_t>(col)];
            // Transposing swaps the roles of row and column in the source. Like the grouped orders
            // and the digit renaming, it keeps every row, column and box complete, so the result
            // is again a valid grid.
            const std::int32_t from = transpose ? fromCol * 9 + fromRow : fromRow * 9 + fromCol;
            const std::int32_t to = row * 9 + col;
            shuffled[static_cast<std::size_t>(to)] = digits[grid[static_cast<std::size_t>(from)]];
        }
    }
    return shuffled;
}

bool AddGiven(PuzzleCells& board, ClimbRandom& random) {
    const std::int32_t index = PickCell(random, CellsOf(board, false));
    if (index < 0) return false;
    const std::uint32_t fitting = FittingDigits(board, index);
    // The one cell drawn has no digit left; the board is unchanged and no other cell is tried
    // here.
    if (fitting == 0) return false;
    board[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(PickBit(random, fitting));
    return true;
}

// A random given's reading index, or -1 when the board has at most `fewest` givens.
std::int32_t RandomGiven(const PuzzleCells& board, ClimbRandom& random, std::size_t fewest) {
    const std::vector<std::int32_t> givens = CellsOf(board, true);
    return givens.size() <= fewest ? -1 : PickCell(random, givens);
}

bool RemoveGiven(PuzzleCells& board, ClimbRandom& random) {
    // A limit of 1 keeps the last given on the board, so removals never empty it.
    const std::int32_t index = RandomGiven(board, random, 1);
    if (index < 0) return false;
    board[static_cast<std::size_t>(index)] = 0;
    return true;
}

bool ChangeGiven(PuzzleCells& board, ClimbRandom& random) {
    const std::int32_t index = RandomGiven(board, random, 0);
    if (index < 0) return false;
    const std::uint8_t digit = board[static_cast<std::size_t>(index)];
    // The cell is not its own peer, so its present digit still counts as fitting and must be
    // masked out for the change to be one.
    const std::uint32_t others = FittingDigits(board, index) & ~(1U << digit);
    if (others == 0) return false;
    board[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(PickBit(random, others));
    return true;
}

// Moves a random given to a random blank cell where its digit fits.
bool MoveGiven(PuzzleCells& board, ClimbRandom& random) {
    const std::int32_t from = RandomGiven(board, random, 0);
    if (from < 0) return false;
    const std::uint8_t digit = board[static_cast<std::size_t>(from)];
    // Lifted before the fit is tested, since the digit would otherwise bar every cell in its own
    // row, column and box.
    board[static_cast<std::size_t>(from)] = 0;
    const std::int32_t to = PickCell(random, CellsOf(board, false));
    // The lifted cell is now blank, so there is always a cell to draw, and it may be this very
    // one, which would be no move. On failure the digit goes back, leaving the board as it was.
    if (to == from || !DigitFits(board, to, digit)) {
        board[static_cast<std::size_t>(from)] = digit;
        return false;
    }
    board[static_cast<std::size_t>(to)] = digit;
    return true;
}

}  // namespace

bool DigitFits(const PuzzleCells& board, std::int32_t index, std::int32_t digit) {
    return (FittingDigits(board, index) >> digit & 1U) != 0;
}

std::uint32_t FittingDigits(const PuzzleCells& board, std::int32_t index) {
    std::uint32_t taken = 0;
    for (const std::int32_t peer : PEERS[static_cast<std::size_t>(index)]) {
        taken |= 1U << board[static_cast<std::size_t>(peer)];
    }
    // Blank peers set bit 0, which the mask drops, leaving bits 1 to 9. Peers holding 1, 2 and 5
    // beside blanks make `taken` 0x27 and the result 0x3D8: digits 3, 4, 6, 7, 8 and 9.
    return ~taken & 0x3FEU;
}

std::int32_t GivenCount(const PuzzleCells& board) {
    return static_cast<std::int32_t>(
        std::count_if(board.begin(), board.end(), [](std::uint8_t digit) { return digit != 0; }));
}

PuzzleCells RandomStart(ClimbRandom& random, StartShape shape, std::int32_t givens) {
    PuzzleCells board{};
    switch (shape) {
        case StartShape::SCATTERED:
            Scatter(board, AllCells(CELLS), givens, random);
            break;
        case StartShape::TOP_ROWS: {
            // For 23 givens, 15 are aimed at the top three rows and 8 at the whole board.
            const std::int32_t top = givens * 2 / 3;
            Scatter(board, AllCells(27), top, random);
            // Counts what was really placed, as the first pass may fall short when cells run out
            // of fitting digits. This pass can fill top cells too.
            Scatter(board, AllCells(CELLS), givens - GivenCount(board), random);
            break;
        }
        case StartShape::FROM_GRID: {
            const PuzzleCells grid = RandomGrid(random);
            std::vector<std::int32_t> cells = AllCells(CELLS);
            std::shuffle(cells.begin(), cells.end(), random);
            // `givens` must lie in 0 to 81, the number of cells there are to index. The board
            // keeps at least the grid as a solution.
            for (std::size_t k = 0; k < static_cast<std::size_t>(givens); ++k) {
                board[static_cast<std::size_t>(cells[k])] =
                    grid[static_cast<std::size_t>(cells[k])];
            }
            break;
        }
    }
    return board;
}

bool MutateBoard(PuzzleCells& board, ClimbRandom& random) {
    // A kind of move can be impossible on a board, as removing is on an empty one, so the kind is
    // drawn again after a failure. Each failed move leaves the board untouched, and the limit ends
    // the loop when none succeeds.
    for (std::int32_t attempt = 0; attempt < 64; ++attempt) {
        bool moved = false;
        switch (Below(random, 4)) {
            case 0:
                moved = AddGiven(board, random);
                break;
            case 1:
                moved = RemoveGiven(board, random);
                break;
            case 2:
                moved = ChangeGiven(board, random);
                break;
            default:
                moved = MoveGiven(board, random);
                break;
        }
        if (moved) return true;
    }
    return false;
}

PuzzleCells GivenMovedToRowOne(const PuzzleCells& board, ClimbRandom& random) {
    std::vector<std::int32_t> givens = CellsOf(board, true);
    std::shuffle(givens.begin(), givens.end(), random);
    for (const std::int32_t from : givens) {
        PuzzleCells moved = board;
        const std::uint8_t digit = moved[static_cast<std::size_t>(from)];
        moved[static_cast<std::size_t>(from)] = 0;
        std::vector<std::int32_t> row;
        for (std::int32_t to = 0; to < 9; ++to) {
            // The given's old cell is blank in the copy and its digit would fit there, so it is
            // ruled out by name. A given already in row one may move along it.
            if (to != from && moved[static_cast<std::size_t>(to)] == 0 &&
                DigitFits(moved, to, digit)) {
                row.push_back(to);
            }
        }
        // This given fits nowhere else in row one; the next is tried on a fresh copy, and when
        // none can move the board comes back unchanged.
        if (row.empty()) continue;
        moved[static_cast<std::size_t>(PickCell(random, row))] = digit;
        return moved;
    }
    return board;
}

PuzzleCells RenamedNineToOne(const PuzzleCells& board, const PuzzleCells& solution,
                             std::int32_t taken, ClimbRandom& random) {
    std::array<std::uint8_t, 10> renamed{};
    for (std::size_t column = 0; column < 9; ++column) {
        // The solution's first row must hold nine different digits. If it is 534678912, then 5
        // becomes 9, 3 becomes 8 and so on to 2, which becomes 1, so the renamed solution's first
        // row reads 987654321. Entry 0 stays 0, which keeps blanks blank.
        renamed[solution[column]] = static_cast<std::uint8_t>(9 - column);
    }
    PuzzleCells out{};
    for (std::size_t index = 0; index < CELLS; ++index) out[index] = renamed[board[index]];
    for (; taken > 0; --taken) {
        // Stops early rather than take the last given.
        const std::int32_t index = RandomGiven(out, random, 1);
        if (index < 0) break;
        out[static_cast<std::size_t>(index)] = 0;
    }
    return out;
}

PuzzleCells SeededStart(const PuzzleCells& hard, ClimbRandom& random) {
    PuzzleCells solution{};
    // Without a solution there is no first row to rename by, so a given is moved instead.
    if (!FindFirstSolution(hard, solution)) return GivenMovedToRowOne(hard, random);
    // Takes away one to three givens; the renamed solution still solves what is left.
    return RenamedNineToOne(hard, solution, 1 + Below(random, 3), random);
}
