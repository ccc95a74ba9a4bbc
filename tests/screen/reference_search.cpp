/*
 * Solves a sudoku by plain backtracking, one step per call, and words the reason for each step.
 * The constructor lists the blank cells, and Advance moves the index `next_` forward through that
 * list on a placement and back on a take-back, updating the single step record that Now exposes.
 * StepWithCounts and SearchEnd run a fresh search of their own up to the point asked for.
 * ReasonFor needs no search: it works from the board stored in a step and the list of blanks.
 */
#include "tests/screen/reference_search.h"

#include <algorithm>

namespace {

int RowOf(int cell) { return cell / 9; }
int ColumnOf(int cell) { return cell % 9; }
// The division drops the remainder before the multiplication, which gives the first row of the
// band. Cell 33 is in row 3, column 6, so its box is 3 / 3 * 3 + 6 / 3 = 5.
int BoxOf(int cell) { return RowOf(cell) / 3 * 3 + ColumnOf(cell) / 3; }

// Where `digit` already stands among the cells that share a row, column or box with `cell`:
// "row R", else "column C", else "box B", as a person looks; empty when it stands in none.
std::string HolderOf(const std::array<int, 81>& board, int cell, int digit) {
    // The three passes differ only in the test that says which cells are neighbours, so that test
    // is handed in. Their order decides the answer when a digit stands in both the row and the
    // box.
    const auto holds = [&](auto same) {
        for (int other = 0; other < 81; ++other) {
            if (other != cell && same(other) && board[static_cast<std::size_t>(other)] == digit) {
                return true;
            }
        }
        return false;
    };
    if (holds([&](int other) { return RowOf(other) == RowOf(cell); })) {
        return "row " + std::to_string(RowOf(cell) + 1);
    }
    if (holds([&](int other) { return ColumnOf(other) == ColumnOf(cell); })) {
        return "column " + std::to_string(ColumnOf(cell) + 1);
    }
    if (holds([&](int other) { return BoxOf(other) == BoxOf(cell); })) {
        return "box " + std::to_string(BoxOf(cell) + 1);
    }
    return "";
}

}  // namespace

ReferenceSearch::ReferenceSearch(std::string_view puzzle) {
    for (int cell = 0; cell < 81; ++cell) {
        // at() throws when the puzzle has fewer than 81 characters; characters beyond the 81st are
        // not read.
        const int digit = puzzle.at(static_cast<std::size_t>(cell)) - '0';
        now_.board[static_cast<std::size_t>(cell)] = digit;
        if (digit == 0) blanks_.push_back(cell);
    }
}

bool ReferenceSearch::Fits(int cell, int digit) const {
    for (int other = 0; other < 81; ++other) {
        const bool shares = RowOf(other) == RowOf(cell) || ColumnOf(other) == ColumnOf(cell) ||
                            BoxOf(other) == BoxOf(cell);
        // The cell itself is left out, since it still holds its former digit while larger ones are
        // tried.
        if (other != cell && shares && now_.board[static_cast<std::size_t>(other)] == digit) {
            return false;
        }
    }
    return true;
}

bool ReferenceSearch::Advance() {
    if (over_) return false;
    // The board is declared solved by the call after the last placement. That placement is thus
    // still returned as an ordinary step, and Solved() is false until Advance is called once more.
    if (next_ == blanks_.size()) {
        solved_ = true;
        over_ = true;
        return false;
    }
    const int cell = blanks_[next_];
    int& digit = now_.board[static_cast<std::size_t>(cell)];
    // Starting above the present digit is what resumes a cell after a take-back: a blank starts at
    // 1, a cell that holds 4 goes on with 5.
    for (int candidate = digit + 1; candidate <= 9; ++candidate) {
        if (!Fits(cell, candidate)) continue;
        digit = candidate;
        ++now_.placements;
        ++next_;
        now_.placed = true;
        now_.cell = cell;
        now_.emptied.clear();
        return true;
    }
    // Emptied before going back, so that the digit no longer blocks other cells and the cell
    // starts from 1 when the search returns to it.
    digit = 0;
    ++now_.backtracks;
    // The first blank has run out of digits, so the puzzle has no solution. The take-back is
    // counted, but the rest of the record still describes the step before it.
    if (next_ == 0) {
        over_ = true;
        return false;
    }
    --next_;
    now_.placed = false;
    now_.cell = cell;
    now_.emptied.push_back(cell);
    return true;
}

std::optional<ReferenceStep> StepWithCounts(std::string_view puzzle, std::int64_t placements,
                                            std::int64_t backtracks) {
    ReferenceSearch search(puzzle);
    while (search.Advance()) {
        const ReferenceStep& step = search.Now();
        if (step.placements == placements && step.backtracks == backtracks) return step;
        // Each step raises exactly one of the two counts by one. Counts of 5 and 2 can therefore
        // belong only to the seventh step, and once the sum is reached without a match no later
        // step can fit.
        if (step.placements + step.backtracks >= placements + backtracks) break;
    }
    return std::nullopt;
}

ReferenceEnd SearchEnd(std::string_view puzzle) {
    ReferenceSearch search(puzzle);
    while (search.Advance()) {
    }
    return {search.Now().placements, search.Now().backtracks, search.Solved(), search.Now().board};
}

std::string CellWords(int cell) {
    return "row " + std::to_string(RowOf(cell) + 1) + ", column " +
           std::to_string(ColumnOf(cell) + 1);
}

std::string ReasonFor(const ReferenceStep& step, const std::vector<int>& blanks) {
    if (!step.placed) {
        const auto at = std::find(blanks.begin(), blanks.end(), step.cell);
        // -1 stands for no earlier blank. Advance returns no such step, as running out at the
        // first blank ends the search.
        const int before = at == blanks.begin() || at == blanks.end() ? -1 : *(at - 1);
        return CellWords(step.cell) + ": no digit left, back to " + CellWords(before);
    }
    const int digit = step.board[static_cast<std::size_t>(step.cell)];
    std::string reason = CellWords(step.cell) + " = " + std::to_string(digit);
    if (digit == 1) return reason + ": the smallest digit";
    for (int smaller = 1; smaller < digit; ++smaller) {
        // Blanks after this cell are still empty in the step's board, so it shows the same
        // neighbours the search saw. A smaller digit without a holder did fit, and was given up
        // when the cells after it ran out.
        const std::string holder = HolderOf(step.board, step.cell, smaller);
        reason += smaller == 1 ? ": " : ", ";
        reason += std::to_string(smaller) + (holder.empty() ? " failed" : " in " + holder);
    }
    return reason;
}
