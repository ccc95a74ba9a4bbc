#include "console/console.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console_device.h"
#include "console/output_tracker.h"
#include "console/terminal_device.h"

namespace {

ConsoleDevice* activeDevice = nullptr;

// The device in use; a use before OpenConsole or UseConsoleDevice is a fault of the caller,
// stopped here rather than taken as a reason to seize the terminal.
ConsoleDevice& Device() {
    if (activeDevice == nullptr) {
        std::fputs("cellarithmics: the console was used before it was opened\n", stderr);
        std::abort();
    }
    return *activeDevice;
}

// Console colour numbers keep blue in bit 0 and red in bit 2; SGR colours the other way round.
std::int32_t SgrColourIndex(std::int32_t colour) {
    return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2);
}

}  // namespace

void OpenConsole() {
    static TerminalDevice terminal;
    terminal.Open();
    activeDevice = &terminal;
}

ConsoleDevice* UseConsoleDevice(ConsoleDevice* device) {
    ConsoleDevice* const replaced = activeDevice;
    activeDevice = device;
    return replaced;
}

void SetTextColors(std::int32_t foreground, std::int32_t background) {
    const std::int32_t fg = ((foreground & 8) != 0 ? 90 : 30) + SgrColourIndex(foreground);
    const std::int32_t bg = ((background & 8) != 0 ? 100 : 40) + SgrColourIndex(background);
    TrackColoursSet(fg, bg);
    Device().Write("\x1b[" + std::to_string(fg) + ';' + std::to_string(bg) + 'm');
}

// Each operation notes what it does to the output position before its bytes go out, so that a
// signal during the write already finds the position the terminal will have.
void ClearScreen() {
    TrackScreenCleared();
    Device().Write("\x1b[2J\x1b[H");
}

void MoveCursor(std::int32_t row, std::int32_t column) {
    TrackCursorMoved(row, column);
    Device().Write("\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H');
}

void WriteText(std::string_view text) {
    TrackTextWritten(text);
    Device().Write(text);
}

void WriteNumber(std::int32_t value) {
    const std::string text = std::to_string(value) + ' ';
    TrackTextWritten(text);
    Device().Write(text);
}

void ClearToRowEnd() { Device().Write("\x1b[K"); }

std::string PollKey() { return Device().PollKey(); }

std::string WaitForKey() {
    for (;;) {
        std::string key = Device().PollKey();
        if (!key.empty()) return key;
        Device().AwaitInput();
    }
}

std::vector<std::string> WaitForKeys() {
    for (;;) {
        std::vector<std::string> keys = Device().TakeKeys();
        if (!keys.empty()) return keys;
        Device().AwaitInput();
    }
}

ScreenSize GetScreenSize() { return Device().Size(); }

std::string AwaitKeyOrResize() {
    Device().AwaitInput();
    return Device().PollKey();
}

void DrainKeys() {
    while (!Device().PollKey().empty()) {
    }
}

void PauseOutput(std::chrono::milliseconds length) { Device().Pause(length); }

void EndProgram() {
    Device().End(0);
    std::abort();  // a device always ends the program; never fall back into the caller
}
