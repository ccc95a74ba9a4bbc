#pragma once

#include <cstdint>

// Nanoseconds on the monotonic clock.
std::int64_t MonotonicNanoseconds();

// Decides which keyboard polls really ask the terminal. A poll asks when the program has
// written, paused or slept for input since the last question, when that question found
// input, or when a millisecond has passed since it; any other poll may answer "nothing
// pending" by itself. A key is then seen at most a millisecond later, and a search that
// polls on every step pays one system call a millisecond instead of one a step.
class PollGate {
public:
    using Clock = std::int64_t (*)();

    // The longest a pending key goes unseen while the program only polls.
    static constexpr std::int64_t ASK_INTERVAL_NS = 1'000'000;
    // Polls between two readings of the clock: enough to make a reading cost well under a
    // nanosecond a poll, few enough that they take far less than ASK_INTERVAL_NS.
    static constexpr std::uint32_t POLLS_PER_CLOCK_READ = 1024;

    explicit PollGate(Clock clock = MonotonicNanoseconds) : clock_(clock) {}

    // True when this poll may answer "nothing pending" with no further thought: the common
    // case, one decrement. Otherwise ShouldAskNow decides.
    bool Quiet() { return --pollsUntilDecision_ != 0; }

    // For a poll that was not Quiet: true when it must ask the terminal, which then counts as
    // asked from now.
    bool ShouldAskNow();

    // Both steps for one poll.
    bool ShouldAsk() { return !Quiet() && ShouldAskNow(); }

    // The screen changed, a pause held it, or the program slept until input came: the next
    // poll asks, so that an answer typed to what was shown is seen at once.
    void NoteActivity() { AskNext(); }

    // The last question found input; more may stand behind it, so the next poll asks too.
    void NoteInputFound() { AskNext(); }

private:
    void AskNext() {
        mustAsk_ = true;
        pollsUntilDecision_ = 1;
    }

    Clock clock_;
    bool mustAsk_ = true;                   // the first poll always asks
    std::uint32_t pollsUntilDecision_ = 1;  // polls left until the clock is read or must asks
    std::int64_t lastAsk_ = 0;
};
