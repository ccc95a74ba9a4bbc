/*
 * Paces slow mode; `Place` calls it only when boards are drawn.
 */
#include "core/slow_pause.h"

#include "console/console.h"
#include "core/program_state.h"

void SlowPause(const ProgramState& state) {
    if (state.speed == SPEED_FAST) return;
    PauseOutput(SLOW_PAUSE);
}
