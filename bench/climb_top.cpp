#include "climb_top.h"

#include <algorithm>

void WorstBoards::Offer(const ClimbedBoard& climbed) {
    const auto same = std::find_if(boards_.begin(), boards_.end(), [&](const ClimbedBoard& kept) {
        return kept.board == climbed.board;
    });
    if (same != boards_.end()) {
        if (same->score >= climbed.score) return;
        boards_.erase(same);
    }
    const auto place = std::find_if(boards_.begin(), boards_.end(), [&](const ClimbedBoard& kept) {
        return kept.score < climbed.score;
    });
    if (static_cast<std::size_t>(place - boards_.begin()) >= keep_) return;
    boards_.insert(place, climbed);
    if (boards_.size() > keep_) boards_.pop_back();
}
