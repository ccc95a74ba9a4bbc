/*
 * Keeps the state's slot on the place for the next code: appending writes before it steps,
 * removing steps back before it clears.
 */
#include "core/blank_list.h"

#include "core/program_state.h"

namespace {

// Integer division drops the last digit: 20 gives 20, 21 also gives 20.
bool IsMultipleOfTen(SlotIndex value) { return value == (value / 10) * 10; }

}  // namespace

void AdvanceSlot(ProgramState& state) {
    state.slot += 1;
    if (IsMultipleOfTen(state.slot)) state.slot += 1;
}

void RetreatSlot(ProgramState& state) {
    state.slot -= 1;
    if (IsMultipleOfTen(state.slot)) state.slot -= 1;
}

void AppendBlank(ProgramState& state, CellCode code) {
    state.blanks[static_cast<std::size_t>(state.slot)] = code;
    AdvanceSlot(state);
}

void RemoveLastBlank(ProgramState& state) {
    RetreatSlot(state);
    state.blanks[static_cast<std::size_t>(state.slot)] = 0;
}
