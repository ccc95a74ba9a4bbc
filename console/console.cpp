#include "console/console.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console_device.h"
#include "console/output_tracker.h"
#include "console/terminal_device.h"

namespace {

ConsoleDevice* activeDevice = nullptr;

// The bytes gathered since the last flush, and where they take the output position.
std::string gathered;
std::string sending;
OutputTrack gatheredTrack;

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

// Keeps `bytes` for the next flush; a write with no device stops at once, not at the flush.
void Gather(std::string_view bytes) {
    static_cast<void>(Device());
    gathered.append(bytes);
}

}  // namespace

void FlushOutput() {
    if (gathered.empty()) return;
    // A signal while the bytes go out finds the position the terminal is taken to.
    PublishSending(gatheredTrack);
    // Taken out first: a device that ends the program in its write leaves nothing behind. The
    // two buffers change places, so neither is allocated again frame after frame.
    sending.clear();
    sending.swap(gathered);
    Device().Write(sending);
    PublishSent(gatheredTrack);
}

void OpenConsole() {
    static TerminalDevice terminal;
    terminal.Open();
    activeDevice = &terminal;
}

ConsoleDevice* UseConsoleDevice(ConsoleDevice* device) {
    // Bytes gathered for one device never reach another.
    gathered.clear();
    ConsoleDevice* const replaced = activeDevice;
    activeDevice = device;
    return replaced;
}

void SetTextColors(std::int32_t foreground, std::int32_t background) {
    const std::int32_t fg = ((foreground & 8) != 0 ? 90 : 30) + SgrColourIndex(foreground);
    const std::int32_t bg = ((background & 8) != 0 ? 100 : 40) + SgrColourIndex(background);
    gatheredTrack.ColoursSet(fg, bg);
    Gather("\x1b[" + std::to_string(fg) + ';' + std::to_string(bg) + 'm');
}

void ClearScreen() {
    gatheredTrack.ScreenCleared();
    Gather("\x1b[2J\x1b[H");
}

void MoveCursor(std::int32_t row, std::int32_t column) {
    gatheredTrack.CursorMoved(row, column);
    Gather("\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H');
}

void WriteText(std::string_view text) {
    gatheredTrack.TextWritten(text);
    Gather(text);
}

void WriteNumber(std::int32_t value) {
    const std::string text = std::to_string(value) + ' ';
    gatheredTrack.TextWritten(text);
    Gather(text);
}

TrackedPosition OutputPosition() { return gatheredTrack.Position(); }

void ClearToRowEnd() { Gather("\x1b[K"); }

std::string PollKey() {
    FlushOutput();
    return Device().PollKey();
}

std::string WaitForKey() {
    FlushOutput();
    for (;;) {
        std::string key = Device().PollKey();
        if (!key.empty()) return key;
        Device().AwaitInput();
    }
}

std::vector<std::string> WaitForKeys() {
    FlushOutput();
    for (;;) {
        std::vector<std::string> keys = Device().TakeKeys();
        if (!keys.empty()) return keys;
        Device().AwaitInput();
    }
}

ScreenSize GetScreenSize() { return Device().Size(); }

std::string AwaitKeyOrResize() {
    FlushOutput();
    Device().AwaitInput();
    return Device().PollKey();
}

void DrainKeys() {
    FlushOutput();
    while (!Device().PollKey().empty()) {
    }
}

void PauseOutput(std::chrono::milliseconds length) {
    FlushOutput();
    Device().Pause(length);
}

bool PauseUnlessKey(std::chrono::milliseconds length) {
    FlushOutput();
    return Device().AwaitInputFor(length);
}

void EndProgram() {
    FlushOutput();
    Device().End(0);
    std::abort();  // a device always ends the program; never fall back into the caller
}
