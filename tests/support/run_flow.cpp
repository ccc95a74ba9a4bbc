#include "tests/support/run_flow.h"

#include "core/program_state.h"
#include "tests/support/scripted_device.h"
#include "tests/support/using_device.h"

int RunFlow(ConsoleDevice& device, ProgramState& state, const WatchOptions& options) {
    const UsingDevice use(device);
    try {
        RepeatRuns(state, options);
    } catch (const ConsoleEnded& ended) {
        return ended.status;
    }
    return -1;  // RepeatRuns never returns; a device always ends the program
}
