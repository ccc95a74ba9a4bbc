// The puzzle maker and the grader: minimal puzzles made a second, plain and symmetric, on one
// core, and the grader's time a puzzle on the 49,158 known 17-clue puzzles and on the maker's
// own puzzles. bench/compare-qqwing-generate.sh sets the maker's rate beside qqwing's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/exact/puzzle_maker.h"
#include "core/grade/grader.h"

namespace {

// The puzzles of a file of puzzle lines, '0' or '.' a blank; comment lines skipped.
std::vector<PuzzleCells> ReadPuzzleLines(const char* name) {
    const std::string path = std::string(CELLARITHMICS_DATA_DIR) + "/" + name;
    std::ifstream data(path);
    if (!data) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(2);
    }
    std::vector<PuzzleCells> puzzles;
    for (std::string line; std::getline(data, line);) {
        if (line.size() < 81 || line.front() == '#') continue;
        PuzzleCells cells{};
        for (std::size_t i = 0; i < 81; ++i) {
            const char c = line[i];
            cells[i] = static_cast<std::uint8_t>(c >= '1' && c <= '9' ? c - '0' : 0);
        }
        puzzles.push_back(cells);
    }
    return puzzles;
}

// Minimal puzzles from seeds 0, 1, 2, ... one at a time; items/s is the rate.
void BM_MakeMinimalPuzzle(benchmark::State& state) {
    const bool symmetric = state.range(0) != 0;
    std::uint64_t seed = 0;
    for (auto _ : state) {
        const MinimalPuzzle made = MakeMinimalPuzzle(seed++, symmetric);
        benchmark::DoNotOptimize(made);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(symmetric ? "symmetric" : "plain");
}

// Each run grades the whole set; the time a puzzle is the run's time over the set's size.
void GradeAll(benchmark::State& state, const std::vector<PuzzleCells>& puzzles) {
    std::vector<int> grades(5);
    for (auto _ : state) {
        for (const PuzzleCells& puzzle : puzzles) {
            ++grades[static_cast<std::size_t>(GradePuzzle(puzzle))];
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(puzzles.size()));
    state.counters["us_per_puzzle"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(puzzles.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
    const double runs = static_cast<double>(state.iterations());
    state.counters["easy"] = static_cast<double>(grades[0]) / runs;
    state.counters["medium"] = static_cast<double>(grades[1]) / runs;
    state.counters["hard"] = static_cast<double>(grades[2]) / runs;
    state.counters["expert"] = static_cast<double>(grades[3]) / runs;
    state.counters["guess"] = static_cast<double>(grades[4]) / runs;
}

void BM_GradeSeventeenClue(benchmark::State& state) {
    static const std::vector<PuzzleCells> puzzles = ReadPuzzleLines("puzzles17.txt");
    GradeAll(state, puzzles);
}

void BM_GradeMadePuzzles(benchmark::State& state) {
    static const std::vector<PuzzleCells> puzzles = [] {
        std::vector<PuzzleCells> made;
        for (std::uint64_t seed = 0; seed < 10000; ++seed) {
            made.push_back(MakeMinimalPuzzle(seed, false).puzzle);
        }
        return made;
    }();
    GradeAll(state, puzzles);
}

}  // namespace

BENCHMARK(BM_MakeMinimalPuzzle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GradeSeventeenClue)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GradeMadePuzzles)->Unit(benchmark::kMillisecond)->Iterations(3);
