#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>

// How often a trickling connection sends one more header line.
inline constexpr std::chrono::milliseconds TRICKLE_EVERY{200};

// What the relay does to a connection at its cut point.
enum class AtCut {
    CLOSE,    // cuts it off from the scheduler and closes it: a connection that broke
    REPLY,    // cuts it off and answers `reply` in the scheduler's place; nothing more passes
    QUIET,    // cuts it off and leaves it open with nothing more to say: a scheduler gone quiet
    TRICKLE,  // cuts it off, answers `reply`, then one more header line every TRICKLE_EVERY
              // for as long as the client stays: an answer that never ends
    DELAY,    // keeps it whole, but what the scheduler answers from then on reaches the
              // client `delay` later than it came
};

// Where a relayed connection is cut: when its client has sent `text` for the `occurrence`-th
// time, after the bytes before that text and `keep` bytes of it have passed (for DELAY,
// everything passes).
struct CutPoint {
    std::string text;
    int occurrence = 1;
    std::size_t keep = 0;
    AtCut action = AtCut::CLOSE;
    std::string reply{};                 // for REPLY and TRICKLE
    std::chrono::milliseconds delay{0};  // for DELAY
};

// A socket that passes every connection on to a scheduler's socket, bytes both ways unchanged,
// and does to a connection what its cut point says once the client gets there. Connections
// that never reach the cut point pass whole. The relaying runs in a process of its own, so
// that the test process stays single-threaded and may fork; the destructor ends it, and it
// ends itself after a few minutes at the latest.
class SocketRelay {
public:
    SocketRelay(const std::string& path, const std::string& target, CutPoint cut);
    SocketRelay(const SocketRelay&) = delete;
    SocketRelay& operator=(const SocketRelay&) = delete;
    ~SocketRelay();

    // True while clients can connect to it.
    bool listening() const { return pid_ > 0; }

    // How many connections have reached the cut point so far.
    int cuts();

private:
    pid_t pid_ = -1;
    int reports_ = -1;  // the relay writes one byte here for each cut
    int cuts_ = 0;
};
