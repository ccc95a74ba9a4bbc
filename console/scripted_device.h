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
// wrote, polled and paused, so the program runs without a terminal.
class ScriptedDevice final : public ConsoleDevice {
public:
    // Each poll takes the next text of `keys`; an empty text is a poll that finds nothing.
    explicit ScriptedDevice(std::deque<std::string> keys = {}) : keys_(std::move(keys)) {}

    void Write(std::string_view bytes) override;
    std::string PollKey() override;
    // With no key left to serve, no more input can come: the program ends with status 1.
    void AwaitInput() override;
    void Pause(std::chrono::milliseconds length) override;
    [[noreturn]] void End(int status) override;

    // Adds a key text to be served after those already scripted.
    void Type(std::string key) { keys_.push_back(std::move(key)); }

    // Stops keeping the written bytes, for searches that draw millions of pieces.
    void DiscardOutput() { keepOutput_ = false; }

    const std::string& output() const { return output_; }
    std::int64_t writes() const { return writes_; }
    std::int64_t polls() const { return polls_; }
    std::int64_t pauses() const { return pauses_; }
    std::size_t keysLeft() const { return keys_.size(); }

private:
    std::deque<std::string> keys_;
    std::string output_;
    bool keepOutput_ = true;
    std::int64_t writes_ = 0;
    std::int64_t polls_ = 0;
    std::int64_t pauses_ = 0;
};
