#include "core/grade/locked_candidates.h"

#include <array>

namespace {

// The digits of three segments' masks that only segment `k` holds.
CandidateMask OnlyIn(const std::array<CandidateMask, 3>& segments, std::size_t k) {
    return static_cast<CandidateMask>(segments[k] &
                                      ~(segments[(k + 1) % 3] | segments[(k + 2) % 3]));
}

// Removes `digits` from the cells of unit `unit` that lie outside box `box`.
bool RemoveOutsideBox(CandidateState& state, int unit, int box, CandidateMask digits) {
    bool removed = false;
    for (const std::uint8_t cell : UNIT_CELLS[static_cast<std::size_t>(unit)]) {
        if (BoxOf(cell) != box) removed |= RemoveCandidates(state, cell, digits);
    }
    return removed;
}

}  // namespace

bool Pointing(CandidateState& state) {
    bool removed = false;
    for (int box = 0; box < 9; ++box) {
        const auto& cells =
            UNIT_CELLS[static_cast<std::size_t>(FIRST_BOX_UNIT) + static_cast<std::size_t>(box)];
        std::array<CandidateMask, 3> rows{};
        std::array<CandidateMask, 3> columns{};
        for (std::size_t i = 0; i < 9; ++i) {
            rows[i / 3] |= state.candidates[cells[i]];
            columns[i % 3] |= state.candidates[cells[i]];
        }
        // The removals land outside the box, so its segments stay as read.
        for (std::size_t k = 0; k < 3; ++k) {
            if (const CandidateMask only = OnlyIn(rows, k); only != 0) {
                removed |= RemoveOutsideBox(state, cells[3 * k] / 9, box, only);
            }
            if (const CandidateMask only = OnlyIn(columns, k); only != 0) {
                removed |= RemoveOutsideBox(state, FIRST_COLUMN_UNIT + cells[k] % 9, box, only);
            }
        }
    }
    return removed;
}

bool Claiming(CandidateState& state) {
    bool removed = false;
    for (int line = 0; line < FIRST_BOX_UNIT; ++line) {
        const auto& cells = UNIT_CELLS[static_cast<std::size_t>(line)];
        // Three cells in a row of a line, rows and columns alike, lie in one box.
        std::array<CandidateMask, 3> boxes{};
        for (std::size_t i = 0; i < 9; ++i) boxes[i / 3] |= state.candidates[cells[i]];
        for (std::size_t k = 0; k < 3; ++k) {
            const CandidateMask only = OnlyIn(boxes, k);
            if (only == 0) continue;
            const int box = BoxOf(cells[3 * k]);
            for (const std::uint8_t cell : UNIT_CELLS[static_cast<std::size_t>(FIRST_BOX_UNIT) +
                                                      static_cast<std::size_t>(box)]) {
                const bool inLine = line < FIRST_COLUMN_UNIT ? cell / 9 == line
                                                             : cell % 9 == line - FIRST_COLUMN_UNIT;
                if (!inLine) removed |= RemoveCandidates(state, cell, only);
            }
        }
    }
    return removed;
}
