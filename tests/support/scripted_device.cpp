/*
 * Plays the terminal for a program that runs in the same process. Keys wait in several schedules
 * and move to one pending queue when a write, a poll or the reading of another key makes them due;
 * PollKey, TakeKeys and AwaitInput work on that queue. Both key reads begin with StartRead, which
 * counts the poll and applies what is due at it, and they pass the keys they took to NoteRead once
 * the queue is emptied. Screen changes gather in one notice until TakeScreenNotice hands it over
 * and resets it.
 */
#include "tests/support/scripted_device.h"

#include <algorithm>

template <typename Due>
void ScriptedDevice::TypeDue(std::vector<ScheduledKey>& keys, Due due) {
    // Most calls find nothing due, and then the schedule is left as it is.
    if (std::none_of(keys.begin(), keys.end(), due)) return;
    // The due keys gather at the end, with the order kept in both groups. `due` can be asked more
    // than once about the same key, so it must not change anything.
    const auto firstDue = std::stable_partition(keys.begin(), keys.end(),
                                                [&](const ScheduledKey& k) { return !due(k); });
    for (auto it = firstDue; it != keys.end(); ++it) pending_.push_back(std::move(it->key));
    keys.erase(firstDue, keys.end());
}

void ScriptedDevice::Write(std::string_view bytes) {
    ++writes_;
    if (keepOutput_) output_.append(bytes);
    if (!repaintWhenWritten_.empty() && bytes.find(repaintWhenWritten_) != std::string_view::npos) {
        repaintWhenWritten_.clear();
        notice_.repaint = true;
    }
    if (!resizeWhenWritten_.empty() && bytes.find(resizeWhenWritten_) != std::string_view::npos) {
        resizeWhenWritten_.clear();
        size_ = resizeTo_;
    }
    const std::int64_t before = bytesWritten_;
    bytesWritten_ += static_cast<std::int64_t>(bytes.size());
    if (whenWritten_.empty()) return;

    // recent_ holds the bytes from `start` on: the tail of earlier writes, then these.
    const std::int64_t start = before - static_cast<std::int64_t>(recent_.size());
    recent_.append(bytes);
    TypeDue(whenWritten_, [&](const ScheduledKey& k) {
        // Only a text that ends in these bytes and starts after the key was scheduled is new.
        const std::int64_t endsHere = before - start - static_cast<std::int64_t>(k.text.size()) + 1;
        // Say "ab" is kept from earlier writes and "c" comes now: for the text "abc" endsHere is 2
        // - 3 + 1 = 0, so the search sees all three bytes, while for the text "b" it is 2, past
        // the old "b".
        const std::int64_t from = std::max({std::int64_t{0}, endsHere, k.mark - start});
        return recent_.find(k.text, static_cast<std::size_t>(from)) != std::string::npos;
    });
    std::size_t longest = 0;
    for (const ScheduledKey& k : whenWritten_) longest = std::max(longest, k.text.size());
    if (longest == 0) {
        recent_.clear();
    } else if (recent_.size() >= longest) {
        // One byte less than the longest awaited text is the most that can be the beginning of a
        // text not yet complete.
        recent_.erase(0, recent_.size() - (longest - 1));
    }
}

void ScriptedDevice::StartRead() {
    ++polls_;
    // The queue is looked at from its front, so resizes have to be scheduled in rising order of
    // their polls.
    while (!resizesAtPoll_.empty() && resizesAtPoll_.front().poll <= polls_) {
        const ScheduledResize resize = resizesAtPoll_.front();
        resizesAtPoll_.pop_front();
        size_ = resize.size;
        if (resize.continued) {
            notice_.repaint = true;
        } else {
            notice_.resized = true;
        }
        if (keepOutput_) output_.append(RESIZE_MARK);
    }
    if (!atPoll_.empty()) {
        TypeDue(atPoll_, [&](const ScheduledKey& k) { return k.mark <= polls_; });
    }
}

void ScriptedDevice::NoteRead(const std::string& key) {
    if (!afterReading_.empty()) {
        TypeDue(afterReading_, [&](const ScheduledKey& k) { return k.text == key; });
    }
}

std::string ScriptedDevice::PollKey() {
    StartRead();
    if (pending_.empty()) return {};
    std::string key = std::move(pending_.front());
    // One read takes everything pending; only its first key counts.
    pending_.clear();
    // This comes after the queue is cleared, because a key typed in answer to the reading must
    // stay pending for the next poll.
    NoteRead(key);
    return key;
}

std::vector<std::string> ScriptedDevice::TakeKeys() {
    StartRead();
    std::vector<std::string> keys;
    for (std::string& key : pending_) {
        if (!key.empty()) keys.push_back(std::move(key));
    }
    pending_.clear();
    for (const std::string& key : keys) NoteRead(key);
    return keys;
}

void ScriptedDevice::AwaitInput() {
    if (!pending_.empty()) return;
    if (!resizes_.empty()) {
        size_ = resizes_.front();
        resizes_.pop_front();
        notice_.resized = true;
        return;
    }
    // End throws, so the front of an empty script is not touched below.
    if (script_.empty()) End(1);
    pending_.push_back(std::move(script_.front()));
    script_.pop_front();
}

ScreenSize ScriptedDevice::Size() {
    ++sizesAsked_;
    return size_;
}

ScreenNotice ScriptedDevice::TakeScreenNotice() {
    const ScreenNotice notice = notice_;
    notice_ = {};
    return notice;
}

void ScriptedDevice::TypeWhenWritten(std::string text, std::string key) {
    // Bytes written before now never count, so nothing kept of them is needed.
    if (whenWritten_.empty()) recent_.clear();
    whenWritten_.push_back({std::move(text), bytesWritten_, std::move(key)});
}

void ScriptedDevice::TypeAfterReading(std::string taken, std::string key) {
    afterReading_.push_back({std::move(taken), 0, std::move(key)});
}

void ScriptedDevice::TypeAtPoll(std::int64_t poll, std::string key) {
    atPoll_.push_back({{}, poll, std::move(key)});
}

void ScriptedDevice::Pause(std::chrono::milliseconds length) {
    ++pauses_;
    pauseLengths_.push_back(length);
    if (keepOutput_) output_.append(PAUSE_MARK);
}

bool ScriptedDevice::AwaitInputFor(std::chrono::milliseconds length) {
    Pause(length);
    return !pending_.empty();
}

void ScriptedDevice::End(int status) { throw ConsoleEnded{status}; }
