#pragma once

#include <chrono>
#include <string>
#include <string_view>

// What the console layer needs of a screen and keyboard: the terminal in the program, a
// scripted stand-in in the tests.
class ConsoleDevice {
public:
    virtual ~ConsoleDevice() = default;

    // Puts `bytes` on the screen in one request; they are shown when it returns.
    virtual void Write(std::string_view bytes) = 0;

    // Takes at most one pending key without waiting and drops the rest of what was pending;
    // the text is empty when nothing was pending or the key yields no character.
    virtual std::string PollKey() = 0;

    // Sleeps until input is pending; ends the program when no more input can come.
    virtual void AwaitInput() = 0;

    // Holds what is on the screen for `length`.
    virtual void Pause(std::chrono::milliseconds length) = 0;

    // Gives the screen and keyboard back as they were found and ends the program.
    [[noreturn]] virtual void End(int status) = 0;
};
