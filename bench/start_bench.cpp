// Reading puzzle lines and starting the exact solver on them, beside the solving: the one reader
// (ReadPuzzles) over 100,000 lines, StartPlaces alone on each board, and the solve pipeline,
// on easy puzzles (whose solving costs so little that the reading and the start show) and on
// the 49,158 known 17-clue puzzles. The easy puzzles are the first 10,000 of
// `cellarithmics --generate 100000 --grade easy --seed 1`, ten times over.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/puzzle_generator.h"
#include "app/puzzle_reader.h"
#include "app/solve_command.h"
#include "app/solve_pipeline.h"
#include "bench_support.h"
#include "core/exact/digit_places.h"

namespace {

constexpr std::int64_t EASY_MADE = 10000;
constexpr int EASY_REPEATS = 10;

// Gives the characters of a text kept elsewhere, without a copy.
class TextBuffer : public std::streambuf {
public:
    explicit TextBuffer(const std::string& text) {
        char* const start = const_cast<char*>(text.data());
        setg(start, start, start + text.size());
    }
};

const std::string& EasyText() {
    static const std::string text = [] {
        GenerateSettings settings;
        settings.seed = 1;
        settings.grade = Grade::EASY;
        std::string made;
        GeneratePuzzles(settings, EASY_MADE, 1, [&made](std::string_view lines) {
            made += lines;
            return true;
        });
        std::string repeated;
        for (int k = 0; k < EASY_REPEATS; ++k) repeated += made;
        return repeated;
    }();
    return text;
}

const std::string& SeventeenText() {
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

// The texts by the benchmarks' argument: 0 the easy puzzles, 1 the 17-clue ones.
const std::string& TextOf(const benchmark::State& bench) {
    return bench.range(0) == 0 ? EasyText() : SeventeenText();
}

const char* NameOf(const benchmark::State& bench) {
    return bench.range(0) == 0 ? "easy" : "17-clue";
}

std::vector<PuzzleCells> BoardsOf(const std::string& text) {
    std::vector<PuzzleCells> boards;
    TextBuffer source(text);
    ReadPuzzles(source, [&boards](PuzzleRecord& record) {
        if (record.cellsRead) boards.push_back(record.cells);
        return true;
    });
    return boards;
}

const std::vector<PuzzleCells>& BoardsOf(const benchmark::State& bench) {
    static const std::vector<PuzzleCells> easy = BoardsOf(EasyText());
    static const std::vector<PuzzleCells> seventeen = BoardsOf(SeventeenText());
    return bench.range(0) == 0 ? easy : seventeen;
}

void BM_ReadPuzzleLines(benchmark::State& bench) {
    const std::string& text = TextOf(bench);
    std::int64_t puzzles = 0;
    for (auto _ : bench) {
        TextBuffer source(text);
        std::int64_t read = 0;
        ReadPuzzles(source, [&read](PuzzleRecord& record) {
            benchmark::DoNotOptimize(record);
            read += record.cellsRead ? 1 : 0;
            return true;
        });
        puzzles = read;
    }
    bench.SetLabel(NameOf(bench));
    bench.SetItemsProcessed(bench.iterations() * puzzles);
}

void BM_StartPlaces(benchmark::State& bench) {
    const std::vector<PuzzleCells>& boards = BoardsOf(bench);
    for (auto _ : bench) {
        for (const PuzzleCells& board : boards) {
            DigitPlaces places;
            benchmark::DoNotOptimize(StartPlaces(board, places));
            benchmark::DoNotOptimize(places);
        }
    }
    bench.SetLabel(NameOf(bench));
    bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(boards.size()));
}

// The givens alone, without the settling that StartPlaces follows them with: all at once, and
// one by one as the solver once placed them, side by side in one run.
void BM_PlaceGivens(benchmark::State& bench) {
    const std::vector<PuzzleCells>& boards = BoardsOf(bench);
    for (auto _ : bench) {
        for (const PuzzleCells& board : boards) {
            DigitPlaces places;
            benchmark::DoNotOptimize(PlaceGivens(board, places));
            benchmark::DoNotOptimize(places);
        }
    }
    bench.SetLabel(NameOf(bench));
    bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(boards.size()));
}

bool PlaceEachGiven(const PuzzleCells& board, DigitPlaces& places) {
    for (auto& words : places.bands) words.fill((BandCells{1} << 27) - 1);
    places.open.fill((BandCells{1} << 27) - 1);
    places.changedWords = (1U << (BANDS * DIGITS)) - 1;
    for (std::int32_t cell = 0; cell < 81; ++cell) {
        const std::uint8_t value = board[static_cast<std::size_t>(cell)];
        if (value == 0) continue;
        if (value > 9 || !Place(places, value - 1, cell / 27, cell % 27)) return false;
    }
    return true;
}

void BM_PlaceEachGiven(benchmark::State& bench) {
    const std::vector<PuzzleCells>& boards = BoardsOf(bench);
    for (auto _ : bench) {
        for (const PuzzleCells& board : boards) {
            DigitPlaces places;
            benchmark::DoNotOptimize(PlaceEachGiven(board, places));
            benchmark::DoNotOptimize(places);
        }
    }
    bench.SetLabel(NameOf(bench));
    bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(boards.size()));
}

// --solve on one thread, its answers written to a stream that keeps nothing; timed by the
// clock, since the solving and the writing run on threads of their own.
void BM_SolveLines(benchmark::State& bench) {
    const std::string& text = TextOf(bench);
    SolveTally tally;
    for (auto _ : bench) {
        TextBuffer source(text);
        CountingBuffer kept;
        std::ostream output(&kept);
        std::ostream errors(&kept);
        tally = SolveTally();
        RunSolvePipeline(
            SolveOptions(), [&source](SolveFeed& feed) { ReadSolveInput(feed, source, "p.txt"); },
            output, errors, tally);
    }
    bench.SetLabel(NameOf(bench));
    bench.SetItemsProcessed(bench.iterations() * tally.solved);
}

BENCHMARK(BM_ReadPuzzleLines)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartPlaces)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceGivens)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceEachGiven)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveLines)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
