#pragma once

#include <termios.h>

// Hands the terminal between the program and its user when the program ends. The hand-over runs
// in signal handlers too, so it is async-signal-safe.

// Keeps `userModes` to give back and `programModes` to run in, installs the signal handlers,
// then puts the program's modes on the terminal and hides the cursor; false when the terminal
// refuses them. From then on every signal whose default action ends the process gives the
// terminal back and ends the process by that signal.
bool TakeTerminal(const termios& userModes, const termios& programModes);

// Gives the terminal back for good: default colours, a visible cursor, the output position at
// the start of a fresh row below everything drawn, and the user's modes. Does nothing before
// TakeTerminal or a second time.
void ReleaseTerminal();
