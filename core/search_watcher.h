#pragma once

#include "core/search_counts.h"

// What the step-by-step search tells whoever watches it with --controls, and where it lets
// them hold it: the watch steers the search with keys and shows how far it has got. The
// search reads the cell under test from the state record (`row`, `col`, `candidate`); the
// watch belongs to the layer above, so the search knows it only through this interface.
class SearchWatcher {
public:
    // The search starts; `counts` are the ones it keeps up to date until it has finished.
    virtual void Started(const SearchCounts& counts) = 0;

    // A digit has just been stored in the cell under test, and the board is about to be drawn
    // with it.
    virtual void Placing() = 0;

    // Between a placement's two drawings: the pause after a placement.
    virtual void HoldPlacement() = 0;

    // A placement has been drawn and the search stands on the next listed cell.
    virtual void Placed() = 0;

    // The search has emptied a cell whose values were used up and stepped back to the cell
    // before it, and goes on.
    virtual void TookBack() = 0;

    // The search is over and `result` tells how it ended.
    virtual void Finished() = 0;

protected:
    ~SearchWatcher() = default;
};
