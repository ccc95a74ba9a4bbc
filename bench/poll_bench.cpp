// The extra fast search on a pseudo-terminal with the terminal's own poll, against the same
// search with a poll that does nothing, run alternately in the same worker process.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "pty_worker.h"

namespace {

void BM_SearchPollOverhead(benchmark::State& bench) {
    const auto puzzle = static_cast<std::size_t>(bench.range(0));
    bench.SetLabel(BenchPuzzles[puzzle].name);
    PtyWorker& worker = PtyWorker::Get();
    std::int64_t terminalNs = 0;
    std::int64_t nullNs = 0;
    WorkResult last;
    for (auto _ : bench) {
        last = worker.Run(WorkKind::SearchTerminalPoll, puzzle);
        terminalNs += last.nanoseconds;
        bench.SetIterationTime(static_cast<double>(last.nanoseconds) * 1e-9);
        nullNs += worker.Run(WorkKind::SearchNullPoll, puzzle).nanoseconds;
    }
    const auto runs = static_cast<double>(bench.iterations());
    const auto placements = static_cast<double>(last.placements) * runs;
    bench.counters["placements/s"] = placements / (static_cast<double>(terminalNs) * 1e-9);
    bench.counters["null_poll_placements/s"] = placements / (static_cast<double>(nullNs) * 1e-9);
    bench.counters["poll_overhead_%"] =
        100.0 * static_cast<double>(terminalNs - nullNs) / static_cast<double>(nullNs);
    bench.counters["polls"] = static_cast<double>(last.polls);
    bench.counters["worker_maxrss_kB"] = static_cast<double>(last.maxRssKb);
}

BENCHMARK(BM_SearchPollOverhead)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SearchPollOverhead)
    ->Arg(ROYLE_PUZZLE)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
