#include "tests/print/silent_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

SilentSocket::SilentSocket(const std::string& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Connections wait in the backlog, never accepted, so room for more than one client.
    listening_ = fd_ >= 0 &&
                 ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 64) == 0;
}

SilentSocket::~SilentSocket() { Abandon(); }

void SilentSocket::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    listening_ = false;
}
