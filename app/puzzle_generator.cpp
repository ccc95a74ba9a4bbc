#include "app/puzzle_generator.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/puzzle_record.h"
#include "core/exact/puzzle_maker.h"
#include "core/exact/seeded_draws.h"

namespace {

// Candidates made for each thread in one round: enough that starting the round's threads
// costs little beside the making, few enough that a short run makes few it does not need.
constexpr std::size_t CANDIDATES_PER_THREAD = 32;

// A single thread's lines go out once this many bytes have gathered.
constexpr std::size_t WRITE_PIECE = std::size_t{64} * 1024;

void AppendLine(std::string& out, const PuzzleCells& puzzle) {
    out += CellsText(puzzle, '.');
    out += '\n';
}

// Makes candidates `first` to `first + made.size() - 1` into `made`, on `threads` threads, the
// calling one among them. A thread that cannot be started leaves its share to the others.
void MakeRound(const GenerateSettings& settings, std::uint64_t first,
               std::vector<std::optional<PuzzleCells>>& made, std::int32_t threads) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t slot = next++; slot < made.size(); slot = next++) {
            made[slot] = CandidatePuzzle(settings, first + slot);
        }
    };
    std::vector<std::jthread> helpers;
    for (std::int32_t k = 1; k < threads; ++k) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
}

}  // namespace

std::optional<PuzzleCells> CandidatePuzzle(const GenerateSettings& settings, std::uint64_t index) {
    const MinimalPuzzle made =
        MakeMinimalPuzzle(CandidateSeed(settings.seed, index), settings.symmetric);
    if (settings.grade && GradePuzzle(made.puzzle) != *settings.grade) return std::nullopt;
    return made.puzzle;
}

bool GeneratePuzzles(const GenerateSettings& settings, std::int64_t count, std::int32_t threads,
                     const std::function<bool(std::string_view)>& write) {
    std::string out;
    std::uint64_t index = 0;
    std::int64_t left = count;
    if (threads <= 1) {
        while (left > 0) {
            if (const std::optional<PuzzleCells> puzzle = CandidatePuzzle(settings, index++)) {
                AppendLine(out, *puzzle);
                --left;
            }
            if (out.size() >= WRITE_PIECE || (left == 0 && !out.empty())) {
                if (!write(out)) return false;
                out.clear();
            }
        }
        return true;
    }
    std::vector<std::optional<PuzzleCells>> made;
    while (left > 0) {
        // Without a grade every candidate is kept, so a round makes no more than are left.
        std::size_t round = static_cast<std::size_t>(threads) * CANDIDATES_PER_THREAD;
        if (!settings.grade) round = std::min(round, static_cast<std::size_t>(left));
        made.assign(round, std::nullopt);
        MakeRound(settings, index, made, threads);
        index += round;
        out.clear();
        for (const std::optional<PuzzleCells>& puzzle : made) {
            if (!puzzle || left == 0) continue;
            AppendLine(out, *puzzle);
            --left;
        }
        if (!out.empty() && !write(out)) return false;
    }
    return true;
}

std::uint64_t RandomSeed() {
    std::random_device entropy;
    return (std::uint64_t{entropy()} << 32) | entropy();
}

PuzzleCells FreshPuzzle(std::optional<Grade> grade) {
    const GenerateSettings settings{RandomSeed(), false, grade};
    for (std::uint64_t index = 0;; ++index) {
        if (std::optional<PuzzleCells> puzzle = CandidatePuzzle(settings, index)) return *puzzle;
    }
}
