#pragma once

// The costliest distinct boards found so far, kept up to a number. Boards that share at least
// half the givens of the larger one count as one, the digits of one renamed to fit the other's
// where that helps: a climb goes on from a board one move at a time, and climbs from one board
// end on near copies of it or on the same board with other digits, which would crowd out the
// others.

#include <cstddef>
#include <vector>

#include "climb_line.h"

// Whether `a` and `b` share at least half the givens of the one with more: givens in the same
// cells whose digits agree once those of `b` are renamed, as far as a greedy renaming finds (the
// pairs of digits that stand together most often first). A board is alike with itself.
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
