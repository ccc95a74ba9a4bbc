#pragma once

// The costliest distinct boards found so far, kept up to a number. Boards that share at least
// half the givens of the larger one, the same digit in the same cell, count as one: a climb
// goes on from a board one move at a time, and its near copies would crowd out the others.

#include <cstddef>
#include <vector>

#include "climb_line.h"

// Whether `a` and `b` share, as the same digit in the same cell, at least half the givens of the
// one with more; a board is alike with itself.
bool AlikeBoards(const PuzzleCells& a, const PuzzleCells& b);

class WorstBoards {
public:
    explicit WorstBoards(std::size_t keep) : keep_(keep) {}

    // Keeps `climbed` when it is among the `keep` costliest and costlier than every kept board
    // alike with it (see AlikeBoards), which it then replaces.
    void Offer(const ClimbedBoard& climbed);

    // The boards kept, the costliest first.
    const std::vector<ClimbedBoard>& Boards() const { return boards_; }

private:
    std::size_t keep_;
    std::vector<ClimbedBoard> boards_;
};
