#pragma once

#include "console/board_display.h"
#include "core/search_counts.h"

// What the step-by-step search tells whoever watches it with --controls, and where it lets
// them hold it: the watch steers the search with keys, marks the board and shows how far the
// search has got. The search reads the cell under test from the state record (`row`, `col`,
// `candidate`); the watch belongs to the layer above, so the search knows it only through this
// interface. A watched search draws a frame at every step: twice after each placement, as
// always, and once after each take-back that does not end it.
class SearchWatcher {
public:
    // The search starts; `counts` are the ones it keeps up to date until it has finished.
    virtual void Started(const SearchCounts& counts) = 0;

    // A digit has just been stored in the cell under test, before the placement's drawings.
    virtual void Placing() = 0;

    // The cell under test has just been emptied, its values used up, and the search has stepped
    // back to the listed cell before it; before the take-back's drawing.
    virtual void TakingBack() = 0;

    // What the drawings of the step mark on the board. The watcher has gathered the rest of
    // its frame by then (its status row, a panel), to go out with the board in one write.
    virtual BoardMarks Marks() const = 0;

    // The pause after a step's first drawing.
    virtual void HoldStep() = 0;

    // After a placement's drawings, with the search on the next listed cell.
    virtual void Placed() = 0;

    // After a take-back's drawing.
    virtual void TookBack() = 0;

    // The search is over and `result` tells how it ended.
    virtual void Finished() = 0;

protected:
    ~SearchWatcher() = default;
};
