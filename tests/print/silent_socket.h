#pragma once

#include <string>

// A socket that the kernel connects clients to and that nobody ever reads or answers: to a
// client it is a scheduler that accepted the connection and went quiet.
class SilentSocket {
public:
    explicit SilentSocket(const std::string& path);
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;
    ~SilentSocket();

    // True while clients can connect to it.
    bool listening() const { return listening_; }

    // Stops listening but leaves the socket file behind, as a scheduler that died does.
    void Abandon();

private:
    int fd_ = -1;
    bool listening_ = false;
};
