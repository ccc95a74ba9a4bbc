#pragma once

// The costliest distinct boards found so far, kept up to a number.

#include <cstddef>
#include <vector>

#include "climb_line.h"

class WorstBoards {
public:
    explicit WorstBoards(std::size_t keep) : keep_(keep) {}

    // Keeps `climbed` when it is among the `keep` costliest; a board kept already stays once,
    // with the greater of its two scores.
    void Offer(const ClimbedBoard& climbed);

    // The boards kept, the costliest first.
    const std::vector<ClimbedBoard>& Boards() const { return boards_; }

private:
    std::size_t keep_;
    std::vector<ClimbedBoard> boards_;
};
