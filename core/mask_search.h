#pragma once

// The search over the unit masks of a SearchLayout, shared by the solver and its audited form.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/board_display.h"
#include "console/console.h"
#include "core/placement_check.h"
#include "core/program_state.h"
#include "core/search_layout.h"
#include "core/slow_pause.h"
#include "core/solver.h"
#include "core/solver_audit.h"

namespace mask_search {

// `conflict` whenever a cell's values are used up. The value tried last was a clash: a cell
// that tried none (it held 9) was reached back from a deeper cell whose values were used up,
// and that chain starts at a cell reached going forward, which tried values up to 9.
inline constexpr std::int32_t EXHAUSTED_CONFLICT = 1;

// Leaves in `state` what the plain scan leaves at the same step of the search.
inline void ShowStep(ProgramState& state, std::int32_t slot, CellCode code, std::int32_t candidate,
                     std::int32_t conflict) {
    state.slot = slot;
    state.row = code / 10;
    state.col = code - state.row * 10;
    state.candidate = candidate;
    state.conflict = conflict;
}

// Asks CheckPlacement about every value the masks answer for at `cell`, from `value` + 1 up
// to the first the masks allow, and records where the two answers differ.
inline void AuditValues(ProgramState& state, const SearchLayout::Cell& cell, std::int32_t value,
                        DigitMask used, PlacementAudit& audit) {
    const std::int32_t savedRow = state.row;
    const std::int32_t savedCol = state.col;
    const std::int32_t savedCandidate = state.candidate;
    const std::int32_t savedConflict = state.conflict;
    state.row = cell.code / 10;
    state.col = cell.code - state.row * 10;
    for (state.candidate = value + 1; state.candidate <= 9; ++state.candidate) {
        const bool maskClash = ((used >> (state.candidate - 1)) & 1U) != 0;
        CheckPlacement(state);
        ++audit.compared;
        if (maskClash != (state.conflict == 1)) {
            if (audit.disagreements == 0) {
                audit.firstDisagreement = "row " + std::to_string(state.row) + " column " +
                                          std::to_string(state.col) + " candidate " +
                                          std::to_string(state.candidate) + ": masks " +
                                          (maskClash ? "clash" : "allow") + ", CheckPlacement " +
                                          std::to_string(state.conflict);
            }
            ++audit.disagreements;
        }
        if (!maskClash) break;
    }
    state.row = savedRow;
    state.col = savedCol;
    state.candidate = savedCandidate;
    state.conflict = savedConflict;
}

// The search of SolveBoard over the masks: every placement, backtracking step, value tried,
// drawing, pause and poll is the plain scan's, and `state` is left as the plain scan leaves
// it on return and when "x" ends the program. `Draws` is whether `speed` shows the search.
template <bool Draws, bool Audits>
void Search(ProgramState& state, SearchLayout& layout, SearchCounts& counts,
            PlacementAudit* audit) {
    std::array<DigitMask, 27>& units = layout.units;
    const std::int32_t count = layout.count;
    std::int64_t checks = 0;
    std::int64_t placements = 0;
    std::int64_t backtracks = 0;
    std::int32_t depth = 0;
    std::int32_t value = 0;  // what the current cell holds: 0 going forward
    if (count == 0) {
        ShowStep(state, FIRST_SLOT, 0, state.candidate, state.conflict);
        state.result = RESULT_SOLVED;
        return;
    }
    for (;;) {
        const SearchLayout::Cell& cell = layout.cells[static_cast<std::size_t>(depth)];
        const DigitMask used = units[cell.rowUnit] | units[cell.colUnit] | units[cell.boxUnit];
        if constexpr (Audits) AuditValues(state, cell, value, used, *audit);
        // The values above the one the cell holds that no unit of it has yet.
        const DigitMask open = ~used & (ALL_DIGITS << value) & ALL_DIGITS;
        if (open != 0) {
            const int index = std::countr_zero(open);
            const std::int32_t placed = index + 1;
            const DigitMask bit = DigitMask{1} << index;
            checks += placed - value;
            units[cell.rowUnit] |= bit;
            units[cell.colUnit] |= bit;
            units[cell.boxUnit] |= bit;
            *cell.value = placed;
            ++placements;
            if constexpr (Draws) {
                ShowStep(state, SlotOfDepth(depth), cell.code, placed, 0);
                DrawBoard(state);
                SlowPause(state);
                state.slot = SlotOfDepth(depth + 1);
                DrawBoard(state);
            }
            if (++depth == count) break;
            value = 0;
            continue;
        }

        checks += 9 - value;
        *cell.value = 0;
        ++backtracks;
        if (depth == 0) {
            ShowStep(state, FIRST_SLOT - 2, cell.code, 10, EXHAUSTED_CONFLICT);
            state.result = RESULT_UNSOLVABLE;
            counts.checks += checks;
            counts.placements += placements;
            counts.backtracks += backtracks;
            return;
        }
        --depth;
        if (PollKey() == "x") {
            ShowStep(state, SlotOfDepth(depth), cell.code, 10, EXHAUSTED_CONFLICT);
            counts.checks += checks;
            counts.placements += placements;
            counts.backtracks += backtracks;
            EndProgram();
        }
        // Taken up again: the digit it holds leaves its units while higher ones are tried.
        const SearchLayout::Cell& back = layout.cells[static_cast<std::size_t>(depth)];
        value = *back.value;
        const DigitMask held = ~(DigitMask{1} << (value - 1));
        units[back.rowUnit] &= held;
        units[back.colUnit] &= held;
        units[back.boxUnit] &= held;
    }
    const SearchLayout::Cell& last = layout.cells[static_cast<std::size_t>(count - 1)];
    ShowStep(state, SlotOfDepth(count), 0, *last.value, 0);
    state.result = RESULT_SOLVED;
    counts.checks += checks;
    counts.placements += placements;
    counts.backtracks += backtracks;
}

}  // namespace mask_search
