#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// Where a relayed connection is cut: when its client has sent `text` for the `occurrence`-th
// time, after the bytes before that text and `keep` bytes of it have passed.
struct CutPoint {
    std::string text;
    int occurrence = 1;
    std::size_t keep = 0;
    // What the client is answered at the cut in place of the scheduler; the connection then
    // stays open to the client but passes nothing more. Empty: it is closed at once.
    std::string reply;
};

// A socket that passes every connection on to a scheduler's socket, bytes both ways unchanged,
// and cuts a connection at its cut point: to the scheduler, a client that went away in the
// middle of what it was sending; to the client, a connection that broke or, with a reply, an
// answer that refuses what it sends.
// Connections that never reach the cut point pass whole. The relaying runs in a process of its
// own, so that the test process stays single-threaded and may fork; the destructor ends it.
class SocketRelay {
public:
    SocketRelay(const std::string& path, const std::string& target, CutPoint cut);
    SocketRelay(const SocketRelay&) = delete;
    SocketRelay& operator=(const SocketRelay&) = delete;
    ~SocketRelay();

    // True while clients can connect to it.
    bool listening() const { return pid_ > 0; }

    // How many connections it has cut so far.
    int cuts();

private:
    pid_t pid_ = -1;
    int reports_ = -1;  // the relay writes one byte here for each cut
    int cuts_ = 0;
};
