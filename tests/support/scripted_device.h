#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_device.h"

// Thrown by the scripted device where the terminal would end the process. Only the stand-in
// ends so: the program's own errors are never exceptions.
struct ConsoleEnded {
    int status;
};

// A stand-in screen and keyboard: serves scripted key texts and records what the program
// wrote, polled and paused, so the program runs without a terminal. Keys are pending as on a
// terminal: a poll takes the oldest pending key and drops everything else then pending, as one
// read of the terminal does. Scripted keys are typed one at a time, each when the program waits
// for input; other keys can be made pending at a chosen moment: now, once a text has been
// written, right after a key was read, or at a given poll.
class ScriptedDevice final : public ConsoleDevice {
public:
    // Recorded in the output at each pause, so that tests see where the pauses stand.
    static constexpr std::string_view PAUSE_MARK = "[pause]";
    // Recorded in the output where a resize or a continued job at a poll came.
    static constexpr std::string_view RESIZE_MARK = "[resize]";

    // `keys` are typed in order, one each time the program waits for input.
    explicit ScriptedDevice(std::deque<std::string> keys = {}) : script_(std::move(keys)) {}

    void Write(std::string_view bytes) override;
    // Takes the oldest pending key and drops the rest; empty when nothing was pending.
    std::string PollKey() override;
    // Takes every pending key that yields a character, in order; counts as a poll.
    std::vector<std::string> TakeKeys() override;
    // Applies the next resize, or else types the next scripted key, when nothing is pending;
    // with neither left, no more input can come and the program ends with status 1, as on a
    // terminal that went away.
    void AwaitInput() override;
    // Counted, so that tests see how often the program asks.
    ScreenSize Size() override;
    // True until a test makes resizes go unreported.
    bool ReportsResizes() override { return reportsResizes_; }
    // A resize applied at a wait, or a repaint made due, since the last call.
    ScreenNotice TakeScreenNotice() override;
    void Pause(std::chrono::milliseconds length) override;
    // Recorded as a pause of `length`; no scripted key is typed for it, and it answers whether
    // keys are pending.
    bool AwaitInputFor(std::chrono::milliseconds length) override;
    [[noreturn]] void End(int status) override;

    // Makes `key` pending now, together with the keys already pending; the empty text is a key
    // press that yields no character.
    void Type(std::string key) { pending_.push_back(std::move(key)); }

    // Makes `key` pending as soon as the bytes written after this call hold `text`, also when
    // they come in several writes; keys whose texts are completed by the same write are pending
    // together, in the order they were given.
    void TypeWhenWritten(std::string text, std::string key);

    // Makes `key` pending just after a poll has taken a key whose text is `taken`: it comes
    // too late for that read but is pending at the next poll.
    void TypeAfterReading(std::string taken, std::string key);

    // Makes `key` pending just before poll number `poll`, counted from 1 at the first poll.
    void TypeAtPoll(std::int64_t poll, std::string key);

    // The screen takes `size` now, and the program is not told: the size it starts with.
    void Resize(ScreenSize size) { size_ = size; }

    // The screen takes `size` at the next wait for input that finds no key pending, instead of
    // a key being typed then, and the program is told that the window changed size.
    void ResizeWhenWaiting(ScreenSize size) { resizes_.push_back(size); }

    // The screen takes `size` just before poll number `poll`, counted from 1 at the first
    // poll, and the program is told that the window changed size; RESIZE_MARK stands in the
    // output there.
    void ResizeAtPoll(std::int64_t poll, ScreenSize size) {
        resizesAtPoll_.push_back({poll, size, false});
    }

    // Just before poll number `poll` the job is continued after a stop, with the screen at
    // `size`, and the program is told only that the screen must be drawn again, as when the
    // window was resized while the job was stopped; RESIZE_MARK stands in the output there.
    void ContinueAtPoll(std::int64_t poll, ScreenSize size) {
        resizesAtPoll_.push_back({poll, size, true});
    }

    // The screen takes `size` once a write holds `text`, and the program is not told: only its
    // next look at the size finds it, as on a terminal whose resizes cannot be watched, which
    // the device stands for from now on.
    void ResizeWhenWritten(std::string text, ScreenSize size) {
        resizeWhenWritten_ = std::move(text);
        resizeTo_ = size;
        ReportNoResizes();
    }

    // From now on the device says that it does not report resizes, as a terminal whose
    // resizes cannot be watched.
    void ReportNoResizes() { reportsResizes_ = false; }

    // The program is told now that the screen must be drawn again, as after a job stop.
    void NoteRepaintDue() { notice_.repaint = true; }

    // The program is told that the screen must be drawn again once `text` has been written.
    void RepaintWhenWritten(std::string text) { repaintWhenWritten_ = std::move(text); }

    // Stops keeping the written bytes, for searches that draw millions of pieces.
    void DiscardOutput() { keepOutput_ = false; }

    const std::string& output() const { return output_; }
    std::int64_t writes() const { return writes_; }
    std::int64_t polls() const { return polls_; }
    std::int64_t pauses() const { return pauses_; }
    // How many times the program asked the screen's size.
    std::int64_t sizesAsked() const { return sizesAsked_; }
    // The length of every pause, in order.
    const std::vector<std::chrono::milliseconds>& pauseLengths() const { return pauseLengths_; }
    // Keys not yet taken or dropped: pending, scripted, or waiting for their moment.
    std::size_t keysLeft() const {
        return pending_.size() + script_.size() + whenWritten_.size() + afterReading_.size() +
               atPoll_.size();
    }

private:
    // A key that becomes pending at a moment of the program's own doing.
    struct ScheduledKey {
        std::string text;       // the text to be written, or the key to be read
        std::int64_t mark = 0;  // bytes written before it was scheduled, or the poll's number
        std::string key;        // what becomes pending
    };

    // A resize that comes at a poll.
    struct ScheduledResize {
        std::int64_t poll = 0;
        ScreenSize size;
        bool continued = false;  // told as a continued job rather than a resize
    };

    // Counts a poll, applies the resizes due at it and makes the keys due at it pending.
    void StartRead();

    // Makes pending the keys scheduled to follow the reading of `key`.
    void NoteRead(const std::string& key);

    // Moves every key of `keys` that `due` accepts to the pending keys, in schedule order.
    template <typename Due>
    void TypeDue(std::vector<ScheduledKey>& keys, Due due);

    std::deque<std::string> pending_;
    std::deque<std::string> script_;
    std::vector<ScheduledKey> whenWritten_;
    std::vector<ScheduledKey> afterReading_;
    std::vector<ScheduledKey> atPoll_;
    std::deque<ScreenSize> resizes_;
    ScreenNotice notice_;
    std::string repaintWhenWritten_;
    std::string resizeWhenWritten_;
    ScreenSize resizeTo_;
    std::deque<ScheduledResize> resizesAtPoll_;
    bool reportsResizes_ = true;
    ScreenSize size_{30, 80};
    std::string output_;
    // The last bytes written, kept so that a text split over several writes is still found.
    std::string recent_;
    bool keepOutput_ = true;
    std::int64_t bytesWritten_ = 0;
    std::int64_t writes_ = 0;
    std::int64_t polls_ = 0;
    std::int64_t pauses_ = 0;
    std::int64_t sizesAsked_ = 0;
    std::vector<std::chrono::milliseconds> pauseLengths_;
};
