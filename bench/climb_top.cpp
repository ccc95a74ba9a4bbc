#include "climb_top.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "climb_moves.h"

namespace {

// How many givens `a` and `b` share in the same cells with digits that agree once those of `b`
// are renamed: each pair of digits (one of `a`, one of `b`) taken in turn, the one that stands
// together in the most cells first, while neither digit is paired yet.
std::int32_t SharedGivens(const PuzzleCells& a, const PuzzleCells& b) {
    std::array<std::array<std::int32_t, 10>, 10> together{};
    for (std::size_t index = 0; index < a.size(); ++index) {
        if (a[index] != 0 && b[index] != 0) ++together[a[index]][b[index]];
    }
    std::int32_t shared = 0;
    std::uint32_t pairedA = 0;
    std::uint32_t pairedB = 0;
    for (;;) {
        std::int32_t most = 0;
        std::size_t mostA = 0;
        std::size_t mostB = 0;
        for (std::size_t digitA = 1; digitA <= 9; ++digitA) {
            for (std::size_t digitB = 1; digitB <= 9; ++digitB) {
                const bool free = (pairedA >> digitA & 1U) == 0 && (pairedB >> digitB & 1U) == 0;
                if (free && together[digitA][digitB] > most) {
                    most = together[digitA][digitB];
                    mostA = digitA;
                    mostB = digitB;
                }
            }
        }
        if (most == 0) return shared;
        shared += most;
        pairedA |= 1U << mostA;
        pairedB |= 1U << mostB;
    }
}

}  // namespace

bool AlikeBoards(const PuzzleCells& a, const PuzzleCells& b) {
    return 2 * SharedGivens(a, b) >= std::max(GivenCount(a), GivenCount(b));
}

void WorstBoards::Offer(const ClimbedBoard& climbed) {
    const auto alike = [&](const ClimbedBoard& kept) {
        return AlikeBoards(kept.board, climbed.board);
    };
    for (const ClimbedBoard& kept : boards_) {
        if (alike(kept) && kept.score >= climbed.score) return;
    }
    boards_.erase(std::remove_if(boards_.begin(), boards_.end(), alike), boards_.end());
    const auto place = std::find_if(boards_.begin(), boards_.end(), [&](const ClimbedBoard& kept) {
        return kept.score < climbed.score;
    });
    if (static_cast<std::size_t>(place - boards_.begin()) >= keep_) return;
    boards_.insert(place, climbed);
    if (boards_.size() > keep_) boards_.pop_back();
}
