// Placements per second of the extra fast search, in this process, with a poll that does
// nothing: the search's own speed.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "console/console.h"
#include "core/solver.h"

namespace {

void BM_SearchExtraFast(benchmark::State& bench) {
    const BenchPuzzle& puzzle = BenchPuzzles[static_cast<std::size_t>(bench.range(0))];
    bench.SetLabel(puzzle.name);
    NullDevice device;
    UseConsoleDevice(device);
    const ProgramState loaded = LoadedState(puzzle.digits, SPEED_EXTRA_FAST);
    SearchCounts counts;
    {
        ProgramState probe = loaded;
        SolveBoard(probe, counts);
    }
    for (auto _ : bench) {
        ProgramState state = loaded;
        SolveBoard(state);
        benchmark::DoNotOptimize(state.board);
    }
    const auto runs = static_cast<double>(bench.iterations());
    bench.counters["placements/s"] = benchmark::Counter(
        static_cast<double>(counts.placements) * runs, benchmark::Counter::kIsRate);
    bench.counters["checks/s"] =
        benchmark::Counter(static_cast<double>(counts.checks) * runs, benchmark::Counter::kIsRate);
    bench.counters["placements"] = static_cast<double>(counts.placements);
}

BENCHMARK(BM_SearchExtraFast)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchExtraFast)->Arg(ROYLE_PUZZLE)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
