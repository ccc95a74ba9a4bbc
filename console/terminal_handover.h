#pragma once

#include <termios.h>

// Hands the terminal between the program and its user: for good when the program ends, and
// for a while when its job is stopped and continued. The hand-overs run in signal handlers, so
// every one of them is async-signal-safe.

// Keeps `userModes` to give back and `programModes` to run in, installs the signal handlers,
// then puts the program's modes on the terminal and hides the cursor; false when the terminal
// refuses them. From then on every signal whose default action ends the process gives the
// terminal back and ends the process by that signal, SIGTSTP gives it back and stops, and
// SIGCONT takes it back with the output position and colours as the program left them.
bool TakeTerminal(const termios& userModes, const termios& programModes);

// Gives the terminal back for good: default colours, a visible cursor, the output position at
// the start of a fresh row below everything drawn with the screen below it blank in the
// terminal's own colours, and the user's modes. Does nothing before TakeTerminal or a second
// time.
void ReleaseTerminal();
