#pragma once

#include <chrono>

struct ProgramState;

// How long slow mode holds each placement on the screen.
inline constexpr std::chrono::milliseconds SLOW_PAUSE{100};

// Waits SLOW_PAUSE unless `speed` is SPEED_FAST, when it returns at once.
void SlowPause(const ProgramState& state);
