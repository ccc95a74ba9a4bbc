// The exact solver on the 49,158 known 17-clue puzzles, solved and counted, on boards with many
// solutions, none, or a search that is hard for it (data/variants.txt), on the boards that a
// hill climb found costliest for it (data/climbed.txt), each board timed on its own, and its
// count of the empty board's solutions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/exact/exact_solver.h"

namespace {

using Clock = std::chrono::steady_clock;

struct DataBoard {
    PuzzleCells cells{};
    std::string kind;  // the variants' second column; "17-clue" for the collection
};

// The boards of a data file: 81 cells a line, '0' or '.' a blank, then an optional kind.
std::vector<DataBoard> ReadBoards(const char* name) {
    const std::string path = std::string(CELLARITHMICS_DATA_DIR) + "/" + name;
    std::ifstream data(path);
    if (!data) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(2);
    }
    std::vector<DataBoard> boards;
    std::string line;
    while (std::getline(data, line)) {
        if (line.size() < 81 || line.front() == '#') continue;
        DataBoard board;
        for (std::size_t i = 0; i < 81; ++i) {
            const char c = line[i];
            board.cells[i] = static_cast<std::uint8_t>(c >= '1' && c <= '9' ? c - '0' : 0);
        }
        const std::size_t kindEnd = line.find(' ', 82);
        board.kind = line.size() > 82 ? line.substr(82, kindEnd - 82) : "17-clue";
        boards.push_back(board);
    }
    return boards;
}

// What a benchmark asks of each board, timed: true when the answer is the one its counter counts.
using BoardAnswer = bool (*)(const PuzzleCells& cells);

// The first solution; true when there is one.
bool Solves(const PuzzleCells& cells) {
    PuzzleCells solution{};
    const bool found = FindFirstSolution(cells, solution);
    benchmark::DoNotOptimize(solution);
    return found;
}

// The limit that the command line counts solutions to by default.
constexpr std::int64_t COUNT_LIMIT = 1000;

// The solutions counted up to COUNT_LIMIT; true when there is exactly one.
bool CountsOne(const PuzzleCells& cells) {
    const SolutionTally tally = CountSolutions(cells, COUNT_LIMIT);
    benchmark::DoNotOptimize(tally);
    return tally.count == 1 && !tally.limited;
}

// Answers every board once and returns each one's time in microseconds, and in `answered` how
// many answers the counter counts.
std::vector<double> AnswerEach(const std::vector<DataBoard>& boards, BoardAnswer answer,
                               std::int64_t& answered) {
    std::vector<double> micros;
    micros.reserve(boards.size());
    answered = 0;
    for (const DataBoard& board : boards) {
        const Clock::time_point start = Clock::now();
        const bool counted = answer(board.cells);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        answered += counted ? 1 : 0;
    }
    return micros;
}

// Solves every board once and returns each one's time in microseconds.
std::vector<double> SolveEach(const std::vector<DataBoard>& boards, std::int64_t& solved) {
    return AnswerEach(boards, Solves, solved);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One iteration is the whole file `name`; the time is the file's, the counters per board:
// how many there are (as `counted`), how many answers `answer` counts (as `answeredAs`), the
// median and the worst time.
void TimeEachBoard(benchmark::State& bench, const char* name, const char* counted,
                   BoardAnswer answer = Solves, const char* answeredAs = "solved") {
    const std::vector<DataBoard> boards = ReadBoards(name);
    std::vector<double> medians;
    double worst = 0;
    std::int64_t answered = 0;
    for (auto _ : bench) {
        const std::vector<double> micros = AnswerEach(boards, answer, answered);
        medians.push_back(Median(micros));
        worst = std::max(worst, *std::max_element(micros.begin(), micros.end()));
    }
    bench.counters[counted] = static_cast<double>(boards.size());
    bench.counters[answeredAs] = static_cast<double>(answered);
    bench.counters["median_us"] = Median(medians);
    bench.counters["worst_us"] = worst;
}

void BM_ExactSeventeenClue(benchmark::State& bench) {
    TimeEachBoard(bench, "puzzles17.txt", "puzzles");
}

// Each puzzle's solutions counted up to the default limit, beside the solve of the collection.
void BM_ExactCountSeventeenClue(benchmark::State& bench) {
    TimeEachBoard(bench, "puzzles17.txt", "puzzles", CountsOne, "one_solution");
}

// The empty board's solutions counted up to the default limit: a count that stops there.
void BM_ExactCountEmptyBoard(benchmark::State& bench) {
    SolutionTally tally;
    ExactSolveCost cost;
    for (auto _ : bench) {
        cost = {};
        tally = CountSolutions(PuzzleCells{}, COUNT_LIMIT, {}, &cost);
        benchmark::DoNotOptimize(tally);
    }
    bench.counters["counted"] = static_cast<double>(tally.count);
    bench.counters["limited"] = tally.limited ? 1 : 0;
    bench.counters["steps"] = static_cast<double>(cost.steps);
}

void BM_ExactClimbed(benchmark::State& bench) { TimeEachBoard(bench, "climbed.txt", "boards"); }

// The variants by kind: how many there are and the slowest of each, over every iteration.
void BM_ExactVariants(benchmark::State& bench) {
    const std::vector<DataBoard> boards = ReadBoards("variants.txt");
    std::map<std::string, double> worst;
    std::int64_t solved = 0;
    for (auto _ : bench) {
        const std::vector<double> micros = SolveEach(boards, solved);
        for (std::size_t i = 0; i < boards.size(); ++i) {
            worst[boards[i].kind] = std::max(worst[boards[i].kind], micros[i]);
        }
    }
    bench.counters["boards"] = static_cast<double>(boards.size());
    bench.counters["solved"] = static_cast<double>(solved);
    double all = 0;
    for (const auto& [kind, micros] : worst) {
        bench.counters["worst_us_" + kind] = micros;
        all = std::max(all, micros);
    }
    bench.counters["worst_us"] = all;
}

BENCHMARK(BM_ExactSeventeenClue)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExactCountSeventeenClue)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExactCountEmptyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExactVariants)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExactClimbed)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
