// The extra fast search on a pseudo-terminal with the terminal's own poll, against the same
// search with a poll that does nothing, run alternately in the same worker process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench_support.h"
#include "pty_worker.h"

namespace {

// The middle value of `values`.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each iteration runs the search with the terminal's poll and then with the null poll; the
// overhead is the median of the pairs' ratios, so that a burst of load on the machine during
// one pair does not count.
void BM_SearchPollOverhead(benchmark::State& bench) {
    const auto puzzle = static_cast<std::size_t>(bench.range(0));
    bench.SetLabel(BenchPuzzles[puzzle].name);
    PtyWorker& worker = PtyWorker::Get();
    std::vector<double> terminalSeconds;
    std::vector<double> ratios;
    WorkResult last;
    for (auto _ : bench) {
        last = worker.Run(WorkKind::SearchTerminalPoll, puzzle);
        const double terminal = static_cast<double>(last.nanoseconds) * 1e-9;
        bench.SetIterationTime(terminal);
        const double null =
            static_cast<double>(worker.Run(WorkKind::SearchNullPoll, puzzle).nanoseconds) * 1e-9;
        terminalSeconds.push_back(terminal);
        ratios.push_back(terminal / null);
    }
    const auto placements = static_cast<double>(last.placements);
    const double ratio = Median(ratios);
    const double terminal = Median(terminalSeconds);
    bench.counters["placements/s"] = placements / terminal;
    bench.counters["null_poll_placements/s"] = placements / (terminal / ratio);
    bench.counters["poll_overhead_%"] = 100.0 * (ratio - 1.0);
    bench.counters["polls"] = static_cast<double>(last.polls);
    bench.counters["worker_maxrss_kB"] = static_cast<double>(last.maxRssKb);
}

BENCHMARK(BM_SearchPollOverhead)
    ->Arg(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_SearchPollOverhead)
    ->Arg(ROYLE_PUZZLE)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

}  // namespace
