#include "console/scripted_device.h"

void ScriptedDevice::Write(std::string_view bytes) {
    ++writes_;
    if (keepOutput_) output_.append(bytes);
}

std::string ScriptedDevice::PollKey() {
    ++polls_;
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void ScriptedDevice::AwaitInput() {
    if (keys_.empty()) End(1);
}

void ScriptedDevice::Pause(std::chrono::milliseconds /*length*/) { ++pauses_; }

void ScriptedDevice::End(int status) { throw ConsoleEnded{status}; }
