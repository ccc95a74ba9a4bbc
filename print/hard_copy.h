#pragma once

#include "core/print_outcome.h"

struct ProgramState;

// Prints the solved board as one plain-text page on the default printer and returns what
// became of it; when no job can be opened nothing is printed, and nothing is ever shown.
PrintOutcome PrintHardCopy(ProgramState& state);
