#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A screen's size in character cells; 0 where the terminal does not report it.
struct ScreenSize {
    std::int32_t rows = 0;
    std::int32_t columns = 0;

    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// What happened to the screen behind the program's back since it last asked.
struct ScreenNotice {
    bool resized = false;  // the window changed size
    bool repaint = false;  // the screen may have lost what was drawn: the job was continued
};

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

    // Takes every key pending without waiting, in the order typed, leaving out the keys that
    // yield no character: a pasted line arrives whole. Empty when nothing was pending.
    virtual std::vector<std::string> TakeKeys() = 0;

    // Sleeps until input is pending or the screen changes size; ends the program when no more
    // input can come.
    virtual void AwaitInput() = 0;

    // The screen's current size.
    virtual ScreenSize Size() = 0;

    // True when TakeScreenNotice tells of every change of the screen's size, so that a size
    // once asked stays right until a notice says otherwise.
    virtual bool ReportsResizes() = 0;

    // What happened to the screen since the last call; never waits.
    virtual ScreenNotice TakeScreenNotice() = 0;

    // Holds what is on the screen for `length`.
    virtual void Pause(std::chrono::milliseconds length) = 0;

    // Holds what is on the screen for `length`, or less when input comes first; true when
    // input is pending. Ends the program when no more input can come.
    virtual bool AwaitInputFor(std::chrono::milliseconds length) = 0;

    // Gives the screen and keyboard back as they were found and ends the program.
    [[noreturn]] virtual void End(int status) = 0;
};
