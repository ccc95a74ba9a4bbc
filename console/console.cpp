#include "console/console.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console_device.h"
#include "console/escape_sequences.h"
#include "console/published_cursor.h"
#include "console/screen_picture.h"
#include "console/terminal_device.h"

namespace {

ConsoleDevice* activeDevice = nullptr;

// The bytes gathered since the last flush.
std::string gathered;
std::string sending;
// Everything drawn, sent or gathered, to draw the screen again from; its cursor is where the
// gathered bytes take the terminal's.
ScreenPicture picture;

// The size that the screen is held to, none while 0 rows, and the line that says so.
ScreenSize roomNeeded;
RoomNotice roomNotice = nullptr;

// What the device has noted about the screen and the next flush has still to answer.
ScreenNotice noticeDue;
// The size last asked of the device, while no notice since says that the window may have
// changed: asking costs the terminal a system call, and the status row wants it every frame.
ScreenSize knownSize;
bool sizeKnown = false;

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

// Adds what the device has noted since it was last asked to the notice due; a resize, or a job
// continued after a window may have changed size while it was stopped, forgets the size known.
void CollectNotice() {
    const ScreenNotice noted = Device().TakeScreenNotice();
    if (noted.resized || noted.repaint) sizeKnown = false;
    noticeDue.resized = noticeDue.resized || noted.resized;
    noticeDue.repaint = noticeDue.repaint || noted.repaint;
}

// The notice due, taken to be answered now.
ScreenNotice TakeNotice() {
    CollectNotice();
    const ScreenNotice notice = noticeDue;
    noticeDue = {};
    return notice;
}

bool TooSmall(ScreenSize size) {
    if (roomNeeded.rows <= 0 || size.rows <= 0 || size.columns <= 0) return false;
    return size.rows < roomNeeded.rows || size.columns < roomNeeded.columns;
}

// Waits until the screen has room again, with nothing on it but the line that says what it
// needs, written again whenever the size changes or the job is continued; "x" ends the program
// and other keys are dropped. Returns at once when there is room.
void HoldWhileTooSmall() {
    ScreenSize size = GetScreenSize();
    while (TooSmall(size)) {
        std::string notice = std::string(CLEAR_SCREEN).append(CURSOR_HOME);
        if (roomNotice != nullptr) notice += roomNotice(size, roomNeeded);
        Device().Write(notice.append(CLEAR_ROW_END));
        for (;;) {
            Device().AwaitInput();
            if (Device().PollKey() == "x") Device().End(0);
            const ScreenNotice changed = TakeNotice();
            if (changed.resized || changed.repaint) break;
        }
        size = GetScreenSize();
        picture.SetScreenRows(size.rows);
    }
}

}  // namespace

void KeepRoomFor(ScreenSize needed, RoomNotice notice) {
    roomNeeded = needed;
    roomNotice = notice;
}

void FlushOutput() {
    const ScreenNotice notice = TakeNotice();
    if (notice.resized) picture.SetScreenRows(GetScreenSize().rows);
    // Before a run holds the screen, a resize is its caller's to answer.
    if (notice.repaint || (notice.resized && roomNeeded.rows > 0)) {
        // The picture holds what was gathered too: the whole screen goes out instead.
        gathered.clear();
        PublishSent(picture.Cursor());
        HoldWhileTooSmall();
        Device().Write(picture.Repaint());
        return;
    }
    if (gathered.empty()) return;
    // A signal while the bytes go out finds the position the terminal is taken to.
    PublishSending(picture.Cursor());
    // Taken out first: a device that ends the program in its write leaves nothing behind. The
    // two buffers change places, so neither is allocated again frame after frame.
    sending.clear();
    sending.swap(gathered);
    Device().Write(sending);
    PublishSent(picture.Cursor());
}

void OpenConsole() {
    static TerminalDevice terminal;
    terminal.Open();
    activeDevice = &terminal;
}

ConsoleDevice* UseConsoleDevice(ConsoleDevice* device) {
    // Bytes gathered for one device, the picture of its screen and its size, never reach
    // another.
    gathered.clear();
    picture = ScreenPicture();
    noticeDue = {};
    sizeKnown = false;
    ConsoleDevice* const replaced = activeDevice;
    activeDevice = device;
    return replaced;
}

void SetTextColors(std::int32_t foreground, std::int32_t background) {
    const std::int32_t fg = ((foreground & 8) != 0 ? 90 : 30) + SgrColourIndex(foreground);
    const std::int32_t bg = ((background & 8) != 0 ? 100 : 40) + SgrColourIndex(background);
    picture.ColoursSet(fg, bg);
    Gather(ColourChange(fg, bg));
}

void ClearScreen() {
    picture.SetScreenRows(GetScreenSize().rows);
    picture.ScreenCleared();
    Gather(CLEAR_SCREEN);
    Gather(CURSOR_HOME);
}

void MoveCursor(std::int32_t row, std::int32_t column) {
    picture.CursorMoved(row, column);
    Gather(CursorMove(row, column));
}

void WriteText(std::string_view text) {
    picture.TextWritten(text);
    Gather(text);
}

void WriteNumber(std::int32_t value) { WriteText(std::to_string(value) + ' '); }

TrackedPosition OutputPosition() { return picture.Cursor().Position(); }

void ClearToRowEnd() {
    picture.RowEndCleared();
    Gather(CLEAR_ROW_END);
}

std::string PollKey() {
    FlushOutput();
    return Device().PollKey();
}

std::vector<std::string> PollKeys() {
    FlushOutput();
    return Device().TakeKeys();
}

// Each wait flushes again once it wakes, so that a screen to draw again is drawn at once.
std::string WaitForKey() {
    for (;;) {
        FlushOutput();
        std::string key = Device().PollKey();
        if (!key.empty()) return key;
        Device().AwaitInput();
    }
}

std::vector<std::string> WaitForKeys() {
    for (;;) {
        FlushOutput();
        std::vector<std::string> keys = Device().TakeKeys();
        if (!keys.empty()) return keys;
        Device().AwaitInput();
    }
}

ScreenSize GetScreenSize() {
    // The notice is looked at first, so that a resize noted after it is asked again next time.
    CollectNotice();
    if (!sizeKnown) {
        knownSize = Device().Size();
        // Where resizes go unreported, only asking every time finds a new size.
        sizeKnown = Device().ReportsResizes();
    }
    return knownSize;
}

std::string AwaitKeyOrResize() {
    FlushOutput();
    Device().AwaitInput();
    FlushOutput();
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
