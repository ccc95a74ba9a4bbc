#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The step-by-step search worked out again inside the tests, from the rules alone: the blank
// cells in reading order, each trying the digits above the one it holds, from 1 to 9, with no
// digit twice in a row, column or box; a cell whose digits run out is emptied and the search
// goes back to the blank cell before it. The whole-program tests compare the watched search's
// screens with its steps.

// One step of the search and the board after it. Cells are counted 0 to 80 in reading order.
struct ReferenceStep {
    bool placed = false;  // a digit placed; else the cell emptied, its digits used up
    int cell = 0;
    std::array<int, 81> board{};  // 0 for a blank
    std::int64_t placements = 0;  // counted up to this step
    std::int64_t backtracks = 0;
    // The cells emptied since the last placement, this one last for a take-back.
    std::vector<int> emptied;
};

class ReferenceSearch {
public:
    // `puzzle` is 81 characters in reading order, '0' for a blank.
    explicit ReferenceSearch(std::string_view puzzle);

    // Takes the next step the watch draws; false once the search is over, solved or with no
    // cell left to go back to (that last take-back is counted but not drawn).
    bool Advance();

    const ReferenceStep& Now() const { return now_; }
    // The blank cells of the puzzle in reading order: the cells the search fills.
    const std::vector<int>& Blanks() const { return blanks_; }
    bool Solved() const { return solved_; }

private:
    bool Fits(int cell, int digit) const;

    std::vector<int> blanks_;
    std::size_t next_ = 0;  // the blank cell the search works on next
    ReferenceStep now_;
    bool solved_ = false;
    bool over_ = false;
};

// The step after which the search has made `placements` placements and `backtracks`
// take-backs, if the search reaches it: at most one step has those counts.
std::optional<ReferenceStep> StepWithCounts(std::string_view puzzle, std::int64_t placements,
                                            std::int64_t backtracks);

// The first step after which `wanted` holds, if the search has one.
template <typename Wanted>
std::optional<ReferenceStep> FirstStep(std::string_view puzzle, Wanted wanted) {
    ReferenceSearch search(puzzle);
    while (search.Advance()) {
        if (wanted(search.Now())) return search.Now();
    }
    return std::nullopt;
}

// The search once it is over: its counts, whether it solved the board, and the board it left.
struct ReferenceEnd {
    std::int64_t placements = 0;
    std::int64_t backtracks = 0;
    bool solved = false;
    std::array<int, 81> board{};
};
ReferenceEnd SearchEnd(std::string_view puzzle);

// A cell as the watch names it, from 0 to 80: "row 3, column 7".
std::string CellWords(int cell);

// Why the step was made, as the watch words it, worked out from the step's board: for a
// placement each smaller digit with the row, else column, else box that already holds it, or
// "failed" when none does ("row 1, column 4 = 2: 1 failed"; "... = 1: the smallest digit"); for
// a take-back the cell emptied and the blank cell before it ("row 1, column 4: no digit left,
// back to row 1, column 2").
std::string ReasonFor(const ReferenceStep& step, const std::vector<int>& blanks);
