#pragma once

#include <cstddef>

// The one write-everything helper: writes all `length` bytes at `bytes` to `fd`, retrying
// partial writes and interruptions. A descriptor that another process made non-blocking answers
// EAGAIN when it is full, as a terminal nobody reads or a pipe whose reader lags does: then it
// sleeps in poll(2) until there is room, at most `fullWaitMs` each time (-1: as long as it
// takes), and never spins. False when a write fails, errno telling why (EIO for a write that
// takes nothing), or when the descriptor stays full longer than `fullWaitMs` (errno EAGAIN).
// Async-signal-safe, so the signal hand-over uses it as the program does.
bool WriteAllBytes(int fd, const char* bytes, std::size_t length, int fullWaitMs);
