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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/exact/puzzle_maker.h"
#include "core/exact/seeded_draws.h"
#include "heldout_draws.h"

namespace {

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
