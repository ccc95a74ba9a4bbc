#pragma once

#include "app/program_flow.h"
#include "console/console_device.h"

struct ProgramState;

// Runs the program flow, one run after another, on `device` until the device ends it, and
// returns the status it ended with. The device must end the program by throwing ConsoleEnded,
// as the scripted device does.
int RunFlow(ConsoleDevice& device, ProgramState& state, const WatchOptions& options = {});
