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

// Before the program reads a key: false while the terminal belongs to another process group,
// as it does while the job runs in the background, where a read would stop the program. In
// the foreground, takes the terminal again as after a stop, the screen to be drawn again,
// when the program's modes, hidden cursor and colours are not on it: a shell's fg of a job
// that was continued in the background sends no signal, and leaves the shell's modes on the
// terminal. True before TakeTerminal and after ReleaseTerminal.
bool TakeTerminalIfForeground();

// True while the program holds the terminal and was last found in the background: its waits
// then look again now and then, since nothing tells it when it is brought to the foreground.
bool WaitsForForeground();

// Gives the terminal back for good: default colours, a visible cursor, the output position at
// the start of a fresh row below everything drawn with the screen below it blank in the
// terminal's own colours, and the user's modes. Does nothing before TakeTerminal or a second
// time.
void ReleaseTerminal();
