#pragma once

#include <cstddef>

// Writes all `length` bytes at `bytes` to `fd`, retrying partial writes and interruptions. A
// descriptor that another process made non-blocking answers EAGAIN when the terminal is full:
// then it sleeps in poll(2) until there is room, at most `fullWaitMs` each time (-1: as long
// as it takes), and never spins. False when the descriptor fails or stays full that long.
// Async-signal-safe, so the signal hand-over uses it as the program does.
bool WriteAllBytes(int fd, const char* bytes, std::size_t length, int fullWaitMs);
