/*
 * Reads the monotonic clock and settles the polls that Quiet lets through.
 */
#include "console/poll_gate.h"

#include <ctime>

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool PollGate::ShouldAskNow() {
    // Reloaded on either outcome: the next 1023 polls are Quiet unless AskNext intervenes.
    pollsUntilDecision_ = POLLS_PER_CLOCK_READ;
    const std::int64_t now = clock_();
    if (!mustAsk_ && now - lastAsk_ < ASK_INTERVAL_NS) return false;
    mustAsk_ = false;
    lastAsk_ = now;
    return true;
}
