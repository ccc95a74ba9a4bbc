#pragma once

#include <cstdint>
#include <string>

#include "console/console_device.h"

// The rows and columns a run's screens take: the board, the prompts and the result.
inline constexpr std::int32_t RUN_SCREEN_ROWS = 22;
inline constexpr std::int32_t RUN_SCREEN_COLUMNS = 48;
inline constexpr ScreenSize RUN_SCREEN{RUN_SCREEN_ROWS, RUN_SCREEN_COLUMNS};

// The size a run needs: its screens, and with the status row of --controls one row more.
ScreenSize RunScreenSize(bool statusRow);

// True when `needed` fits on `size`; a size the terminal does not report is taken to fit.
bool HasRoomForRun(ScreenSize size, ScreenSize needed = RUN_SCREEN);

// The line that tells the user what size a run needs and what `size` is: a sentence when it
// fits in the width, else a short form.
std::string TooSmallMessage(ScreenSize size, ScreenSize needed = RUN_SCREEN);

// Returns at once when `needed` fits on the screen; otherwise writes TooSmallMessage on a
// fresh row (written over in place whenever the size changes), drops every key but "x", which
// ends the program, and returns as soon as the screen is large enough. Sleeps while it waits.
void WaitForRoomToRun(ScreenSize needed = RUN_SCREEN);
