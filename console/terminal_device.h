#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_device.h"

// The terminal the program was started from: standard input for keys, standard output for
// the screen. Its modes are saved once and given back on every way out, signals included.
// Before each read it makes sure it reads as the foreground job in its own modes: in the
// background it leaves the keys to the foreground job, and its waits look every 100 ms whether
// the job has been brought back, since a shell's fg of a running job sends no signal.
class TerminalDevice final : public ConsoleDevice {
public:
    // Saves the terminal's modes and switches to raw single-key input with a hidden cursor;
    // ends the program with status 1 when standard input or output is not a terminal.
    void Open();

    void Write(std::string_view bytes) override;
    std::string PollKey() override;
    std::vector<std::string> TakeKeys() override;
    void AwaitInput() override;
    ScreenSize Size() override;
    bool ReportsResizes() override;
    ScreenNotice TakeScreenNotice() override;
    void Pause(std::chrono::milliseconds length) override;
    bool AwaitInputFor(std::chrono::milliseconds length) override;
    [[noreturn]] void End(int status) override;

private:
    // Reads everything the terminal has pending, waiting at most 15 ms for the rest of an
    // escape sequence that what was read ends inside; empty when nothing is.
    std::string ReadPending();

    // Ends the program at once, because the terminal has gone away.
    [[noreturn]] void Lost();
};
