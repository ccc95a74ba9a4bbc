#pragma once

struct ProgramState;

// Prints the solved board as one plain-text page on the default printer; when no job can be
// opened nothing is printed, and nothing is ever shown or reported.
void PrintHardCopy(ProgramState& state);
