#pragma once

#include "console/console_device.h"

// The size of the terminal on `fd`; rows and columns are 0 when it reports none.
ScreenSize QueryTerminalSize(int fd);

// From now on a change of the window's size (SIGWINCH) wakes WaitForInputOrResize and is
// noted for TakeScreenNotices; safe to call more than once. Fails silently: without it only a
// key wakes the wait.
void WatchTerminalResizes();

// True once WatchTerminalResizes has set up the watch, so that no resize goes unnoted.
bool TerminalResizesWatched();

// Notes that the screen must be drawn again, and wakes WaitForInputOrResize;
// async-signal-safe, for the handler that takes the terminal back after a stop.
void NoteRepaintDue();

// Wakes WaitForInputOrResize and notes nothing; async-signal-safe, for the handler that finds
// the job continued in the background.
void WakeInputWait();

// The resizes and repaints noted since the last call.
ScreenNotice TakeScreenNotices();

// Sleeps until `inputFd` has input, hangs up or fails, the window has changed size since the
// last call, or `timeoutMs` has passed (-1: no limit); -1 when the input is gone, 1 when input
// is pending, else 0. A negative `inputFd` waits for the rest alone.
int WaitForInputOrResize(int inputFd, int timeoutMs = -1);
