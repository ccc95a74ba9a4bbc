#include "climb_top.h"

#include <algorithm>

#include "climb_moves.h"

bool AlikeBoards(const PuzzleCells& a, const PuzzleCells& b) {
    std::int32_t shared = 0;
    for (std::size_t index = 0; index < a.size(); ++index) {
        shared += a[index] != 0 && a[index] == b[index] ? 1 : 0;
    }
    return 2 * shared >= std::max(GivenCount(a), GivenCount(b));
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
