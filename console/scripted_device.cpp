/*
 * Runs the console without a terminal: AwaitInput moves scripted keys into pending_ or applies a
 * resize, and PollKey takes from pending_ without waiting.
 */
#include "console/scripted_device.h"

void ScriptedDevice::Write(std::string_view bytes) {
    ++writes_;
    if (keepOutput_) output_.append(bytes);
}

std::string ScriptedDevice::PollKey() {
    ++polls_;
    if (pending_.empty()) return {};
    std::string key = std::move(pending_.front());
    pending_.pop_front();
    return key;
}

void ScriptedDevice::AwaitInput() {
    if (!pending_.empty()) return;
    if (!resizes_.empty()) {
        size_ = resizes_.front();
        resizes_.pop_front();
        return;
    }
    // End throws, so front() is never called on an empty script.
    if (script_.empty()) End(1);
    pending_.push_back(std::move(script_.front()));
    script_.pop_front();
}

void ScriptedDevice::Pause(std::chrono::milliseconds /*length*/) { ++pauses_; }

void ScriptedDevice::End(int status) { throw ConsoleEnded{status}; }
