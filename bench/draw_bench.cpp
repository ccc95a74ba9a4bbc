// Frames per second drawn into a pseudo-terminal that is drained as fast as it fills, as the
// program draws: the console layer sends each frame in one write(2).
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "pty_worker.h"

namespace {

constexpr std::size_t XTREME_PUZZLE = 3;
constexpr std::size_t EASY_PUZZLE = 0;

void BM_DrawBoard(benchmark::State& bench) {
    constexpr std::int64_t FRAMES_PER_RUN = 200;
    PtyWorker& worker = PtyWorker::Get();
    std::int64_t frames = 0;
    for (auto _ : bench) {
        const WorkResult result = worker.Run(WorkKind::DrawFrames, XTREME_PUZZLE, FRAMES_PER_RUN);
        bench.SetIterationTime(static_cast<double>(result.nanoseconds) * 1e-9);
        frames += result.frames;
    }
    bench.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

// The fast-mode search draws twice per placement; watched with --controls, it also writes its
// status row and marks.
void BM_SearchFast(benchmark::State& bench) {
    PtyWorker& worker = PtyWorker::Get();
    const bool watched = bench.range(0) == 1;
    bench.SetLabel(watched ? "Easy, --controls" : "Easy");
    std::int64_t frames = 0;
    std::int64_t placements = 0;
    for (auto _ : bench) {
        const WorkResult result =
            worker.Run(watched ? WorkKind::SearchFastWatched : WorkKind::SearchFast, EASY_PUZZLE);
        bench.SetIterationTime(static_cast<double>(result.nanoseconds) * 1e-9);
        frames += result.frames;
        placements += result.placements;
    }
    bench.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    bench.counters["placements/s"] =
        benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DrawBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SearchFast)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
