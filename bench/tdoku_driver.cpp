// Our exact solver beside tdoku (github.com/t-dillon/tdoku, a fast SIMD solver) on the same
// boards in one process: per board the two are timed in turn over several rounds, so that
// whatever else loads the machine slows both alike, and their answers are checked against
// each other. tdoku is timed twice: counting to two, and giving the answer ours gives (for a
// board with several solutions the first in reading order, a cell at a time). Also picks the
// boards slowest for our solver out of a file.
//
// Not part of the build: bench/compare-tdoku.sh compiles it against our library and the
// static library of a tdoku checkout built with tdoku's own build, and runs it.
//
// Usage:
//   tdoku_driver [--rounds N] [--best] [--label NAME] FILE...
//       times each FILE's boards; --label names the next FILE in the report
//   tdoku_driver [--rounds N] [--best] --slowest N OUT FILE
//       writes the N boards of FILE slowest for our solver to OUT, slowest first
// A board is a line of at least 81 characters: '1'..'9' a given, '.' or '0' a blank, anything
// after the 81st ignored; lines that start with '#' and shorter lines are skipped.
#include <tdoku.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "bench/tdoku_first.h"
#include "core/exact/exact_solver.h"

namespace {

using Clock = std::chrono::steady_clock;

struct FileBoard {
    PuzzleCells cells{};
    std::string text;       // the line's 81 cell characters, as the file writes them
    char tdokuInput[82]{};  // '.' for a blank, as tdoku reads a board, ended by a NUL
    std::int64_t line = 0;
};

// The boards of `path`, or false when it cannot be read; lines that are no board are counted
// in `skipped` (comments and short lines are not).
bool ReadBoards(const std::string& path, std::vector<FileBoard>& boards, std::int64_t& skipped) {
    std::ifstream file(path);
    if (!file) return false;
    std::string line;
    std::int64_t number = 0;
    while (std::getline(file, line)) {
        ++number;
        if (line.size() < 81 || line.front() == '#') continue;
        FileBoard board;
        board.line = number;
        board.text = line.substr(0, 81);
        bool valid = true;
        for (std::size_t i = 0; i < 81; ++i) {
            const char c = line[i];
            if (c >= '1' && c <= '9') {
                board.cells[i] = static_cast<std::uint8_t>(c - '0');
                board.tdokuInput[i] = c;
            } else if (c == '.' || c == '0') {
                board.tdokuInput[i] = '.';
            } else {
                valid = false;
            }
        }
        if (valid) {
            boards.push_back(board);
        } else {
            ++skipped;
        }
    }
    return true;
}

// What a solver said about a board: how many solutions (none, one, two or more), and for ours
// the first solution.
enum class CountClass : std::uint8_t { NONE, ONE, SEVERAL };

const char* NameOf(CountClass count) {
    switch (count) {
        case CountClass::NONE:
            return "none";
        case CountClass::ONE:
            return "one";
        case CountClass::SEVERAL:
            return "two or more";
    }
    return "?";
}

CountClass ClassOf(SolutionCount count) {
    switch (count) {
        case SolutionCount::NONE:
            return CountClass::NONE;
        case SolutionCount::ONE:
            return CountClass::ONE;
        case SolutionCount::SEVERAL:
            return CountClass::SEVERAL;
    }
    return CountClass::NONE;
}

CountClass ClassOf(std::size_t tdokuCount) {
    return tdokuCount == 0 ? CountClass::NONE
                           : (tdokuCount == 1 ? CountClass::ONE : CountClass::SEVERAL);
}

// The empty tick: built once, so that no solve pays for making one.
const ExactSearchTick NO_TICK;

double Microseconds(Clock::duration length) {
    return std::chrono::duration<double, std::micro>(length).count();
}

// Ours as extra fast and --solve call it: the first solution and whether it is the only one.
double TimeOurs(const FileBoard& board, PuzzleCells& solution, CountClass& count) {
    const Clock::time_point start = Clock::now();
    const SolutionCount result = SolveFirst(board.cells, solution, NO_TICK);
    const Clock::time_point end = Clock::now();
    count = ClassOf(result);
    return Microseconds(end - start);
}

// tdoku counting to two, which tells none, one or more; it hands out no solution then.
double TimeTdoku(const FileBoard& board, CountClass& count) {
    char ignored[81];
    std::size_t guesses = 0;
    const Clock::time_point start = Clock::now();
    const std::size_t found = SolveSudoku(board.tdokuInput, 2, 0, ignored, &guesses);
    const Clock::time_point end = Clock::now();
    count = ClassOf(found);
    return Microseconds(end - start);
}

// tdoku giving the answer ours gives: counting to two, and for a board with two solutions or
// more its first solution in reading order (TdokuFirstSolution).
double TimeTdokuFirst(const FileBoard& board, CountClass& count, std::string& first) {
    char found[82]{};
    std::size_t guesses = 0;
    const Clock::time_point start = Clock::now();
    count = ClassOf(SolveSudoku(board.tdokuInput, 2, 0, found, &guesses));
    if (count == CountClass::SEVERAL) TdokuFirstSolution(board.tdokuInput, found);
    const Clock::time_point end = Clock::now();
    first.assign(found, 81);
    return Microseconds(end - start);
}

// tdoku's solution of a board it found one solution for: a call of its own, untimed.
std::string TdokuSolution(const FileBoard& board) {
    char solution[82]{};
    std::size_t guesses = 0;
    SolveSudoku(board.tdokuInput, 1, 0, solution, &guesses);
    return {solution, 81};
}

std::string TextOf(const PuzzleCells& cells) {
    std::string text(81, '.');
    for (std::size_t i = 0; i < 81; ++i) {
        if (cells[i] != 0) text[i] = static_cast<char>('0' + cells[i]);
    }
    return text;
}

// Whether `solution` is a whole grid that keeps the givens of `puzzle` and holds each digit
// once in every row, column and box.
bool IsSolutionOf(const PuzzleCells& puzzle, const PuzzleCells& solution) {
    for (std::size_t i = 0; i < 81; ++i) {
        if (solution[i] < 1 || solution[i] > 9) return false;
        if (puzzle[i] != 0 && puzzle[i] != solution[i]) return false;
    }
    for (std::size_t unit = 0; unit < 9; ++unit) {
        std::uint32_t row = 0;
        std::uint32_t column = 0;
        std::uint32_t box = 0;
        for (std::size_t k = 0; k < 9; ++k) {
            const std::size_t boxCell = (unit / 3 * 3 + k / 3) * 9 + unit % 3 * 3 + k % 3;
            row |= 1U << solution[unit * 9 + k];
            column |= 1U << solution[k * 9 + unit];
            box |= 1U << solution[boxCell];
        }
        if (row != 0x3FEU || column != 0x3FEU || box != 0x3FEU) return false;
    }
    return true;
}

struct Options {
    std::int32_t rounds = 5;
    bool best = false;  // the fastest round of each board counts, not the median
};

// A board's time over its rounds: the median, or the fastest with --best.
double BoardTime(std::vector<double> rounds, const Options& options) {
    std::sort(rounds.begin(), rounds.end());
    return options.best ? rounds.front() : rounds[rounds.size() / 2];
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double Sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

double Ratio(double ours, double theirs) { return theirs > 0 ? ours / theirs : 0; }

// Mismatches named on standard error per set before the rest are only counted.
constexpr std::int64_t MISMATCHES_NAMED = 5;

// Times the boards of one file, ours and tdoku in turn, checks that they agree, and prints
// the set's figures. False when some board's answers differ.
bool CompareSet(const std::string& label, const std::vector<FileBoard>& boards,
                const Options& options) {
    const auto rounds = static_cast<std::size_t>(options.rounds);
    std::vector<double> oursTimes;
    std::vector<double> tdokuTimes;
    std::vector<double> firstTimes;
    std::vector<double> oursRounds(rounds);
    std::vector<double> tdokuRounds(rounds);
    std::vector<double> firstRounds(rounds);
    std::int64_t mismatches = 0;
    std::int64_t counted[3] = {0, 0, 0};
    for (const FileBoard& board : boards) {
        PuzzleCells solution{};
        CountClass ours = CountClass::NONE;
        CountClass tdoku = CountClass::NONE;
        CountClass tdokuFirst = CountClass::NONE;
        std::string first;
        // Each goes first in every other round, so that neither always finds the caches warm.
        for (std::size_t round = 0; round < rounds; ++round) {
            if (round % 2 == 0) {
                oursRounds[round] = TimeOurs(board, solution, ours);
                tdokuRounds[round] = TimeTdoku(board, tdoku);
                firstRounds[round] = TimeTdokuFirst(board, tdokuFirst, first);
            } else {
                firstRounds[round] = TimeTdokuFirst(board, tdokuFirst, first);
                tdokuRounds[round] = TimeTdoku(board, tdoku);
                oursRounds[round] = TimeOurs(board, solution, ours);
            }
        }
        oursTimes.push_back(BoardTime(oursRounds, options));
        tdokuTimes.push_back(BoardTime(tdokuRounds, options));
        firstTimes.push_back(BoardTime(firstRounds, options));
        ++counted[static_cast<std::size_t>(ours)];

        std::string fault;
        if (ours != tdoku) {
            fault = std::string("ours ") + NameOf(ours) + ", tdoku " + NameOf(tdoku);
        } else if (ours != CountClass::NONE && !IsSolutionOf(board.cells, solution)) {
            fault = "our solution " + TextOf(solution) + " breaks the rules or the givens";
        } else if (ours == CountClass::ONE && TdokuSolution(board) != TextOf(solution)) {
            fault = "one solution each, but ours " + TextOf(solution) + ", tdoku's " +
                    TdokuSolution(board);
        } else if (ours == CountClass::SEVERAL && first != TextOf(solution)) {
            fault = "first in reading order: ours " + TextOf(solution) + ", tdoku's " + first;
        }
        if (!fault.empty()) {
            if (mismatches < MISMATCHES_NAMED) {
                std::fprintf(stderr, "%s:%lld: %s: %s\n", label.c_str(),
                             static_cast<long long>(board.line), board.text.c_str(), fault.c_str());
            }
            ++mismatches;
        }
    }

    std::printf(
        "%s: %zu board%s (%lld one solution, %lld two or more, %lld none), %lld"
        " mismatches; per board the %s of %d rounds, ours and tdoku in turn\n",
        label.c_str(), boards.size(), boards.size() == 1 ? "" : "s",
        static_cast<long long>(counted[1]), static_cast<long long>(counted[2]),
        static_cast<long long>(counted[0]), static_cast<long long>(mismatches),
        options.best ? "fastest" : "median", options.rounds);
    // Spelt out: printf pads by bytes, and µ takes two.
    std::printf("                  median µs    worst µs    whole file ms\n");
    const double oursMedian = Median(oursTimes);
    const double tdokuMedian = Median(tdokuTimes);
    const double oursWorst = Worst(oursTimes);
    const double tdokuWorst = Worst(tdokuTimes);
    const double oursSum = Sum(oursTimes) / 1000;
    const double tdokuSum = Sum(tdokuTimes) / 1000;
    const double firstMedian = Median(firstTimes);
    const double firstWorst = Worst(firstTimes);
    const double firstSum = Sum(firstTimes) / 1000;
    std::printf("  %-16s %8.2f %12.2f %16.3f\n", "ours", oursMedian, oursWorst, oursSum);
    std::printf("  %-16s %8.2f %12.2f %16.3f\n", "tdoku", tdokuMedian, tdokuWorst, tdokuSum);
    std::printf("  %-16s %8.2f %12.2f %16.3f\n", "tdoku, our answer", firstMedian, firstWorst,
                firstSum);
    std::printf("  %-16s %8.2f %12.2f %16.2f\n", "ours/tdoku", Ratio(oursMedian, tdokuMedian),
                Ratio(oursWorst, tdokuWorst), Ratio(oursSum, tdokuSum));
    std::printf("  %-16s %8.2f %12.2f %16.2f\n", "ours/our answer", Ratio(oursMedian, firstMedian),
                Ratio(oursWorst, firstWorst), Ratio(oursSum, firstSum));
    std::fflush(stdout);
    return mismatches == 0;
}

// Writes the `count` boards of `boards` slowest for our solver to `out`, slowest first, under
// a header that says what they are and how they were picked.
bool WriteSlowest(const std::string& from, const std::vector<FileBoard>& boards, std::size_t count,
                  const std::string& out, const Options& options) {
    std::vector<double> times;
    std::vector<double> rounds(static_cast<std::size_t>(options.rounds));
    for (const FileBoard& board : boards) {
        PuzzleCells solution{};
        CountClass ignored = CountClass::NONE;
        for (double& round : rounds) round = TimeOurs(board, solution, ignored);
        times.push_back(BoardTime(rounds, options));
    }
    std::vector<std::size_t> order(boards.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return times[a] > times[b]; });
    order.resize(std::min(count, order.size()));

    std::FILE* file = std::fopen(out.c_str(), "w");
    if (file == nullptr) return false;
    char date[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
    const std::string name = from.substr(from.find_last_of('/') + 1);
    std::fprintf(file,
                 "# The %zu boards of %s (of %zu) slowest for the exact solver (SolveFirst) as it\n"
                 "# stood on %s, slowest first: each solved %d times in a row and ranked by its\n"
                 "# %s time, %.1f down to %.1f microseconds on the machine they were picked on.\n"
                 "# Made by bench/tdoku_driver --slowest %zu %s %s\n"
                 "# (bench/compare-tdoku.sh builds the driver).\n",
                 order.size(), name.c_str(), boards.size(), date, options.rounds,
                 options.best ? "fastest" : "median", order.empty() ? 0.0 : times[order.front()],
                 order.empty() ? 0.0 : times[order.back()], count, out.c_str(), from.c_str());
    for (const std::size_t index : order) std::fprintf(file, "%s\n", boards[index].text.c_str());
    return std::fclose(file) == 0;
}

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: tdoku_driver [--rounds N] [--best] [--label NAME] FILE...\n"
                 "       tdoku_driver [--rounds N] [--best] --slowest N OUT FILE\n");
    std::exit(2);
}

std::int32_t PositiveNumber(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 1000000) Usage();
    return static_cast<std::int32_t>(value);
}

// The boards of `path`, or the end of the program with status 2 when it cannot be read.
std::vector<FileBoard> BoardsOf(const std::string& path) {
    std::vector<FileBoard> boards;
    std::int64_t skipped = 0;
    if (!ReadBoards(path, boards, skipped)) {
        std::fprintf(stderr, "tdoku_driver: cannot read %s\n", path.c_str());
        std::exit(2);
    }
    if (skipped != 0) {
        std::fprintf(stderr,
                     "tdoku_driver: %s: %lld lines with characters that are no cell,"
                     " skipped\n",
                     path.c_str(), static_cast<long long>(skipped));
    }
    return boards;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string label;
    std::vector<std::pair<std::string, std::string>> files;  // label, path
    std::int32_t slowest = 0;
    std::string slowestOut;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--rounds" && hasValue) {
            options.rounds = PositiveNumber(argv[++i]);
        } else if (arg == "--best") {
            options.best = true;
        } else if (arg == "--label" && hasValue) {
            label = argv[++i];
        } else if (arg == "--slowest" && i + 2 < argc) {
            slowest = PositiveNumber(argv[++i]);
            slowestOut = argv[++i];
        } else if (arg.starts_with("--")) {
            Usage();
        } else {
            files.emplace_back(label.empty() ? arg : label, arg);
            label.clear();
        }
    }
    if (files.empty() || (slowest != 0 && files.size() != 1)) Usage();

    if (slowest != 0) {
        const std::string& path = files.front().second;
        if (!WriteSlowest(path, BoardsOf(path), static_cast<std::size_t>(slowest), slowestOut,
                          options)) {
            std::fprintf(stderr, "tdoku_driver: cannot write %s\n", slowestOut.c_str());
            return 2;
        }
        return 0;
    }
    bool agree = true;
    for (const auto& [name, path] : files)
        agree = CompareSet(name, BoardsOf(path), options) && agree;
    return agree ? 0 : 1;
}
