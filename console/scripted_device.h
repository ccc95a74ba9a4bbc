#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/console_device.h"

// Thrown by the scripted device where the terminal would end the process.
struct ConsoleEnded {
    int status;
};

// A stand-in screen and keyboard: serves scripted key texts and records what the program
// wrote, polled and paused, so the program runs without a terminal. Scripted keys are typed
// one at a time, each when the program waits for input; keys given to Type are pending at once.
class ScriptedDevice final : public ConsoleDevice {
public:
    // `keys` are typed in order, one each time the program waits for input.
    explicit ScriptedDevice(std::deque<std::string> keys = {}) : script_(std::move(keys)) {}

    void Write(std::string_view bytes) override;
    std::string PollKey() override;
    // Applies the next resize, or else types the next scripted key, when nothing is pending;
    // with neither left, no more input can come and the program ends with status 1, as on a
    // terminal that went away.
    void AwaitInput() override;
    ScreenSize Size() override { return size_; }
    void Pause(std::chrono::milliseconds length) override;
    [[noreturn]] void End(int status) override;

    // Makes `key` pending now, behind keys already pending; the empty text is a key press
    // that yields no character.
    void Type(std::string key) { pending_.push_back(std::move(key)); }

    // The screen takes `size` now.
    void Resize(ScreenSize size) { size_ = size; }

    // The screen takes `size` at the next wait for input that finds no key pending, instead of
    // a key being typed then.
    void ResizeWhenWaiting(ScreenSize size) { resizes_.push_back(size); }

    // Stops keeping the written bytes, for searches that draw millions of pieces.
    void DiscardOutput() { keepOutput_ = false; }

    const std::string& output() const { return output_; }
    std::int64_t writes() const { return writes_; }
    std::int64_t polls() const { return polls_; }
    std::int64_t pauses() const { return pauses_; }
    std::size_t keysLeft() const { return pending_.size() + script_.size(); }

private:
    std::deque<std::string> pending_;
    std::deque<std::string> script_;
    std::deque<ScreenSize> resizes_;
    ScreenSize size_{30, 80};
    std::string output_;
    bool keepOutput_ = true;
    std::int64_t writes_ = 0;
    std::int64_t polls_ = 0;
    std::int64_t pauses_ = 0;
};
