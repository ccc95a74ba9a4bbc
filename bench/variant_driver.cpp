// Variants of the exact solver side by side in one process, board by board and in turn, so
// that what loads the machine weighs on all of them alike: each variant's two source files
// (core/exact/digit_places.cpp and core/exact/exact_solver.cpp) are compiled into a namespace
// of their own by bench/compare-variants.sh, which writes variants.inc, the list of them, and
// builds this file with it. Optionally beside tdoku (a yardstick only, never a dependency):
// counting to two, or with --first giving the answer ours gives.
//
// Usage: variant_driver [--rounds N] [--first] [--boards] FILE...
//   each board solved N times (default 5) by each variant in turn, its fastest round kept;
//   --boards prints every board's times (microseconds) and steps as well.
// Each variant's answers are checked against the first variant's: a variant that answers
// otherwise is no variant but a fault.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/exact/exact_solver.h"
#include "core/puzzle_cells.h"
#ifdef WITH_TDOKU
#include <tdoku.h>

#include "bench/tdoku_first.h"
#endif

using VariantSolve = SolutionCount (*)(const PuzzleCells&, PuzzleCells&, const ExactSearchTick&,
                                       ExactSolveCost*);
struct Variant {
    const char* name;
    VariantSolve solve;
};

// Declares each variant's SolveFirst and defines VARIANTS, {name, function} for each.
#include "variants.inc"

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration length) {
    return std::chrono::duration<double, std::micro>(length).count();
}

struct Board {
    PuzzleCells cells{};
    std::string text;  // '.' for a blank
};

std::vector<Board> ReadBoards(const char* path) {
    std::vector<Board> boards;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.size() < 81 || line.front() == '#') continue;
        Board board;
        board.text = line.substr(0, 81);
        for (std::size_t i = 0; i < 81; ++i) {
            const char c = board.text[i];
            if (c >= '1' && c <= '9') {
                board.cells[i] = static_cast<std::uint8_t>(c - '0');
            } else {
                board.text[i] = '.';
            }
        }
        boards.push_back(board);
    }
    return boards;
}

#ifdef WITH_TDOKU
// tdoku counting to two, and with `first` then giving the first solution in reading order of a
// board with several.
void TdokuSolve(const std::string& text, bool first) {
    char found[82]{};
    std::size_t guesses = 0;
    if (SolveSudoku(text.c_str(), 2, 0, found, &guesses) >= 2 && first) {
        TdokuFirstSolution(text.c_str(), found);
    }
}
#endif

struct Totals {
    double time = 0;
    double worst = 0;
    std::string worstBoard;
    std::int64_t steps = 0;
};

void Note(Totals& totals, double time, const std::string& board) {
    totals.time += time;
    if (time > totals.worst) {
        totals.worst = time;
        totals.worstBoard = board;
    }
}

// Times one file's boards; false when a variant answered otherwise than the first.
bool CompareFile(const char* path, const std::vector<Variant>& variants, int rounds, bool first,
                 bool eachBoard) {
    const std::vector<Board> boards = ReadBoards(path);
    const ExactSearchTick noTick;
    std::vector<Totals> totals(variants.size());
    Totals tdoku;
    bool agreed = true;
    std::vector<double> fastest(variants.size());
    std::vector<std::int64_t> steps(variants.size());
    for (const Board& board : boards) {
        std::fill(fastest.begin(), fastest.end(), 1e300);
        double tdokuFastest = 1e300;
        PuzzleCells answer{};
        SolutionCount count = SolutionCount::NONE;
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t v = 0; v < variants.size(); ++v) {
                PuzzleCells solution{};
                ExactSolveCost cost;
                const Clock::time_point start = Clock::now();
                const SolutionCount said = variants[v].solve(board.cells, solution, noTick, &cost);
                fastest[v] = std::min(fastest[v], Microseconds(Clock::now() - start));
                if (round != 0) continue;
                totals[v].steps += cost.steps;
                steps[v] = cost.steps;
                if (v == 0) {
                    answer = solution;
                    count = said;
                } else if (said != count || (said != SolutionCount::NONE && solution != answer)) {
                    std::fprintf(stderr, "%s: %s answers %s otherwise than %s\n", path,
                                 variants[v].name, board.text.c_str(), variants[0].name);
                    agreed = false;
                }
            }
#ifdef WITH_TDOKU
            const Clock::time_point start = Clock::now();
            TdokuSolve(board.text, first);
            tdokuFastest = std::min(tdokuFastest, Microseconds(Clock::now() - start));
#endif
        }
        for (std::size_t v = 0; v < variants.size(); ++v) Note(totals[v], fastest[v], board.text);
#ifdef WITH_TDOKU
        Note(tdoku, tdokuFastest, board.text);
#endif
        if (eachBoard) {
            std::printf("%s", board.text.c_str());
            for (std::size_t v = 0; v < variants.size(); ++v) {
                std::printf(" %s %.1f %lld", variants[v].name, fastest[v],
                            static_cast<long long>(steps[v]));
            }
#ifdef WITH_TDOKU
            std::printf(" tdoku %.1f", tdokuFastest);
#endif
            std::printf("\n");
        }
    }
    (void)first;
    std::printf("%s: %zu boards, the fastest of %d rounds each, whole file in ms\n", path,
                boards.size(), rounds);
    for (std::size_t v = 0; v < variants.size(); ++v) {
        const Totals& mine = totals[v];
        std::printf("  %-12s %10.3f  %5.3f of %s", variants[v].name, mine.time / 1000,
                    mine.time / totals[0].time, variants[0].name);
#ifdef WITH_TDOKU
        std::printf("  %6.3f of tdoku%s", mine.time / tdoku.time,
                    first ? " giving our answer" : "");
#endif
        std::printf("  steps %lld  worst %.1f us %s\n", static_cast<long long>(mine.steps),
                    mine.worst, mine.worstBoard.c_str());
    }
#ifdef WITH_TDOKU
    std::printf("  %-12s %10.3f  worst %.1f us %s\n", "tdoku", tdoku.time / 1000, tdoku.worst,
                tdoku.worstBoard.c_str());
#endif
    return agreed;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Variant> variants = VARIANTS;
    int rounds = 5;
    bool first = false;
    bool eachBoard = false;
    bool agreed = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--first") {
            first = true;
        } else if (arg == "--boards") {
            eachBoard = true;
        } else {
            agreed = CompareFile(argv[i], variants, rounds, first, eachBoard) && agreed;
        }
    }
    return agreed ? 0 : 1;
}
