#include "core/placement_check.h"

#include "core/clash_rule.h"
#include "core/program_state.h"

void CheckPlacement(ProgramState& state) {
    state.conflict = 0;
    if (state.candidate == 0) return;
    // The cell itself is looked at too: a candidate it already holds clashes.
    const CellCode cell = CellCodeOf(state.row, state.col);
    if (ClashingUnit(state.board, cell, state.candidate) != nullptr) state.conflict = 1;
}
