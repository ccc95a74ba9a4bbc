// The step-by-step search against the exact solver that extra fast answers with, on the same
// boards, in this process and with a keyboard that never has a key.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "console/console.h"
#include "core/solver.h"

namespace {

// The board of the benchmark's argument, loaded for extra fast, with the benchmark labelled by
// its name; the console goes to a device that shows nothing and never has a key.
ProgramState LoadedBoardOf(benchmark::State& bench) {
    static NullDevice device;
    UseConsoleDevice(&device);
    const BenchPuzzle& puzzle = BenchPuzzles[static_cast<std::size_t>(bench.range(0))];
    bench.SetLabel(puzzle.name);
    return LoadedState(puzzle.digits, SPEED_EXTRA_FAST);
}

// The search as fast and slow mode run it, without the drawing: its own speed.
void BM_SearchStepByStep(benchmark::State& bench) {
    const ProgramState loaded = LoadedBoardOf(bench);
    SearchCounts counts;
    {
        ProgramState probe = loaded;
        SearchStepByStep(probe, counts);
    }
    for (auto _ : bench) {
        ProgramState state = loaded;
        SearchCounts ignored;
        SearchStepByStep(state, ignored);
        benchmark::DoNotOptimize(state.board);
    }
    const auto runs = static_cast<double>(bench.iterations());
    bench.counters["placements/s"] = benchmark::Counter(
        static_cast<double>(counts.placements) * runs, benchmark::Counter::kIsRate);
    bench.counters["placements"] = static_cast<double>(counts.placements);
}

// Extra fast as the program runs it: the exact solver's answer, written back into the state.
void BM_ExtraFast(benchmark::State& bench) {
    const ProgramState loaded = LoadedBoardOf(bench);
    for (auto _ : bench) {
        ProgramState state = loaded;
        SolveBoard(state);
        benchmark::DoNotOptimize(state.board);
    }
}

BENCHMARK(BM_SearchStepByStep)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchStepByStep)->Arg(ROYLE_PUZZLE)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ExtraFast)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
