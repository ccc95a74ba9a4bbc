#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_device.h"
#include "console/terminal_cursor.h"

// Switches the terminal to single-key input without echo and hides the cursor; when standard
// input or output is not a terminal, says so on standard error and ends with status 1.
void OpenConsole();

// Sends everything after this call to `device` instead of the terminal (none: nothing, until
// OpenConsole) and returns the device it replaces, so that the caller can put it back. What
// was gathered and not yet flushed is dropped.
ConsoleDevice* UseConsoleDevice(ConsoleDevice* device);

// Text written from now on, and cells blanked by the next ClearScreen, take these colours.
void SetTextColors(std::int32_t foreground, std::int32_t background);

// Blanks the whole screen in the current colours and moves to row 1, column 1.
void ClearScreen();

// Moves the output position to a 1-based row and column.
void MoveCursor(std::int32_t row, std::int32_t column);

// Writes `text` at the output position; CR and LF move it as on a typewriter. What the
// operations write is gathered and goes out in one write at the next FlushOutput, which the
// layer makes itself before it reads a key, pauses or ends.
void WriteText(std::string_view text);

// Writes `value` in decimal followed by one blank: 7 is "7 ".
void WriteNumber(std::int32_t value);

// The output position as the operations so far leave it, gathered or sent; row 0 while none
// has placed it.
TrackedPosition OutputPosition();

// Blanks the rest of the output position's row in the current colours; the position stays.
void ClearToRowEnd();

// Sends everything written since the last flush in one write: after each drawn board, so that
// a frame is one write.
void FlushOutput();

// The character of a pending key press, or the empty text; never waits.
std::string PollKey();

// Every key press pending that yields a character, in the order typed, or none; never waits.
std::vector<std::string> PollKeys();

// Waits, without using the processor, for a key press that yields a character.
std::string WaitForKey();

// Waits, without using the processor, for key presses that yield characters and returns every
// one pending then, in order: all of a burst of typing or of a pasted line, each as a key.
std::vector<std::string> WaitForKeys();

// The screen's size; rows and columns are 0 where the terminal does not report it. Asked of
// the terminal again only once it has told of a resize or a continued job since the last ask.
ScreenSize GetScreenSize();

// Sleeps, without using the processor, until a key press is pending or the screen changes
// size, then polls once: the key's character, or the empty text.
std::string AwaitKeyOrResize();

// The line that tells the user the screen has `has` and needs `needed`.
using RoomNotice = std::string (*)(ScreenSize has, ScreenSize needed);

// From now on the screen is drawn again whole, from what the layer keeps of it, whenever the
// window changes size; and while it is smaller than `needed` the program holds at its next
// read, pause or drawing with nothing on the screen but `notice`'s line, rewritten as the size
// changes: "x" ends the program, other keys are dropped, and once there is room the screen is
// drawn again and the program goes on. A `needed` of 0 rows holds nothing and leaves resizes
// to the caller. A job continued after a stop has its screen drawn again in either case.
void KeepRoomFor(ScreenSize needed, RoomNotice notice);

// Drops key presses until a poll finds none.
void DrainKeys();

// Holds the screen still for `length`.
void PauseOutput(std::chrono::milliseconds length);

// Holds the screen still for `length`, or less when a key press comes first; true then.
bool PauseUnlessKey(std::chrono::milliseconds length);

// Restores the terminal and ends the program with status 0, writing nothing else.
[[noreturn]] void EndProgram();
