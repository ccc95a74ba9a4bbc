/*
 * Test states start open and are then narrowed by writing candidate masks directly, with no effect
 * on the peers of the cells touched. A test copies the state, runs a technique on it and passes
 * both copies to Changes, which writes the difference as text. ChangeText writes the expected
 * difference with the same cell names, separator and order, so the two can be compared as plain
 * strings. Cells are passed around as indices from 0 in reading order and get their names only
 * when text is made.
 */
#include "tests/grade_states.h"

#include <algorithm>

namespace {

// Turns an index into a name counted from 1: cell 40 has 40 / 9 = 4 and 40 % 9 = 4, which gives
// r5c5.
std::string CellName(int cell) {
    return "r" + std::to_string(cell / 9 + 1) + "c" + std::to_string(cell % 9 + 1);
}

// Each character must be from '1' to '9', since its distance from '0' is used as the digit. An
// empty text gives an empty mask.
CandidateMask MaskOf(std::string_view digits) {
    CandidateMask mask = 0;
    for (const char digit : digits) mask |= DigitBit(digit - '0');
    return mask;
}

}  // namespace

CandidateState OpenState() {
    CandidateState state;
    state.candidates.fill(ALL_DIGITS);
    return state;
}

void KeepOnly(CandidateState& state, int cell, std::string_view digits) {
    // The mask is replaced, not intersected, so this can also bring back a digit that an earlier
    // Strike took from the cell.
    state.candidates[static_cast<std::size_t>(cell)] = MaskOf(digits);
}

void Strike(CandidateState& state, const std::vector<int>& cells, int digit) {
    for (const int cell : cells) {
        state.candidates[static_cast<std::size_t>(cell)] &=
            static_cast<CandidateMask>(~DigitBit(digit));
    }
}

std::vector<int> RowCells(int row) {
    std::vector<int> cells;
    for (int column = 1; column <= 9; ++column) cells.push_back(Cell(row, column));
    return cells;
}

std::vector<int> ColumnCells(int column) {
    std::vector<int> cells;
    for (int row = 1; row <= 9; ++row) cells.push_back(Cell(row, column));
    return cells;
}

std::vector<int> BoxCells(int box) {
    std::vector<int> cells;
    // The integer divisions find the box's top left cell: box 8 gives top 7 / 3 * 3 + 1 = 7 and
    // left 7 % 3 * 3 + 1 = 4, so it runs from r7c4 to r9c6.
    const int top = (box - 1) / 3 * 3 + 1;
    const int left = (box - 1) % 3 * 3 + 1;
    for (int row = top; row < top + 3; ++row) {
        for (int column = left; column < left + 3; ++column) cells.push_back(Cell(row, column));
    }
    return cells;
}

std::vector<int> Without(const std::vector<int>& cells, const std::vector<int>& taken) {
    std::vector<int> left;
    for (const int cell : cells) {
        if (std::find(taken.begin(), taken.end(), cell) == taken.end()) left.push_back(cell);
    }
    return left;
}

std::vector<int> Plus(std::vector<int> first, const std::vector<int>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<int> PeersOf(int cell) {
    std::vector<int> peers;
    for (int other = 0; other < CELLS; ++other) {
        const bool sameRow = other / 9 == cell / 9;
        const bool sameColumn = other % 9 == cell % 9;
        // Index / 27 is the band of three rows and column / 3 the group of three columns; a box is
        // where both agree.
        const bool sameBox = other / 27 == cell / 27 && other % 9 / 3 == cell % 9 / 3;
        if (other != cell && (sameRow || sameColumn || sameBox)) peers.push_back(other);
    }
    return peers;
}

std::string Changes(const CandidateState& before, const CandidateState& after) {
    std::string out;
    auto add = [&out](const std::string& change) { out += (out.empty() ? "" : " ") + change; };
    for (int cell = 0; cell < CELLS; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        if (before.cells[i] != after.cells[i]) {
            add(CellName(cell) + "=" + std::to_string(after.cells[i]));
            // A cell whose digit changed is reported by that alone, so expectations need no
            // Removed entry for its own candidates.
            continue;
        }
        for (int digit = 1; digit <= 9; ++digit) {
            const bool was = (before.candidates[i] & DigitBit(digit)) != 0;
            const bool is = (after.candidates[i] & DigitBit(digit)) != 0;
            if (was != is) add(CellName(cell) + (was ? "-" : "+") + std::to_string(digit));
        }
    }
    return out.empty() ? "(none)" : out;
}

ChangeItems Removed(const std::vector<int>& cells, std::string_view digits) {
    ChangeItems items;
    for (const int cell : cells) {
        for (const char digit : digits) items.emplace_back(cell, std::string("-") + digit);
    }
    return items;
}

ChangeItems Placed(int cell, int digit) { return {{cell, "=" + std::to_string(digit)}}; }

std::string ChangeText(std::initializer_list<ChangeItems> groups) {
    ChangeItems all;
    for (const ChangeItems& group : groups) all.insert(all.end(), group.begin(), group.end());
    // Sorts by cell and then by text, so groups may come in any order. Entries are not merged: a
    // removal named by two groups is written twice and no longer matches Changes.
    std::sort(all.begin(), all.end());
    std::string out;
    for (const auto& [cell, change] : all)
        out += (out.empty() ? "" : " ") + CellName(cell) + change;
    return out.empty() ? "(none)" : out;
}

std::string StateText(const CandidateState& state) {
    std::string out;
    for (int cell = 0; cell < CELLS; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        std::string text;
        if (state.cells[i] != 0) {
            text = "[" + std::to_string(state.cells[i]) + "]";
        } else {
            for (int digit = 1; digit <= 9; ++digit) {
                if ((state.candidates[i] & DigitBit(digit)) != 0) text += std::to_string(digit);
            }
            if (text.empty()) text = "-";
        }
        // Nine candidates and a space at most, so the columns line up.
        text.resize(10, ' ');
        out += text;
        if (cell % 9 == 8) out += "\n";
    }
    return out;
}

std::string BoardText(const PuzzleCells& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        out += cells[i] == 0 ? '.' : static_cast<char>('0' + cells[i]);
        if (i % 9 == 8) out += "\n";
    }
    return out;
}
