// The solve command's pipeline on the 49,158 known 17-clue puzzles, in each output format and
// with a count of the solutions, one solving thread, answers written to a stream that keeps
// nothing: what a format costs beside the solving.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/solve_command.h"
#include "app/solve_pipeline.h"
#include "bench_support.h"

namespace {

const std::string& Collection() {
    static const std::string text = [] {
        const std::string path = std::string(CELLARITHMICS_DATA_DIR) + "/puzzles17.txt";
        std::ifstream data(path, std::ios::binary);
        if (!data) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            std::exit(2);
        }
        std::ostringstream all;
        all << data.rdbuf();
        return all.str();
    }();
    return text;
}

void SolveCollection(benchmark::State& bench, const SolveOptions& options, const char* label) {
    bench.SetLabel(label);
    std::int64_t bytes = 0;
    for (auto _ : bench) {
        std::istringstream input(Collection());
        CountingBuffer kept;
        std::ostream output(&kept);
        std::ostream errors(&kept);
        SolveTally tally;
        RunSolvePipeline(
            options, [&input](SolveFeed& feed) { ReadSolveInput(feed, *input.rdbuf(), "p.txt"); },
            output, errors, tally);
        bytes = kept.bytes;
    }
    bench.counters["output_bytes"] = static_cast<double>(bytes);
}

void BM_SolveFormat(benchmark::State& bench) {
    static const char* const NAMES[] = {"line", "grid", "json", "csv"};
    const auto format = static_cast<OutputFormat>(bench.range(0));
    SolveOptions options;
    options.format = format;
    SolveCollection(bench, options, NAMES[bench.range(0)]);
}

// Counting to 1000 on each puzzle of the collection: each has one solution, so the count is
// the proof that there is no other.
void BM_SolveCount(benchmark::State& bench) {
    SolveOptions options;
    options.countLimit = 1000;
    SolveCollection(bench, options, "line, --count");
}

BENCHMARK(BM_SolveFormat)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SolveCount)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
