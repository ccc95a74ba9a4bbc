#include "tests/print/socket_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>
#include <vector>

namespace {

// One client's connection and the scheduler connection that stands for it.
struct Relayed {
    int client = -1;
    int server = -1;         // -1 once cut: what the client sends then is dropped
    std::string sent;        // every byte the client has sent
    std::size_t passed = 0;  // how many of them went on to the scheduler
};

sockaddr_un AddressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// A new connection to the socket at `path`, or -1.
int ConnectTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const sockaddr_un address = AddressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends all `count` bytes at `bytes` to `fd`; false once the peer is gone.
bool SendAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t sent = ::send(fd, bytes, count, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        count -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Where the cut falls in `sent`, or npos while the client has not got that far.
std::size_t CutAt(const std::string& sent, const CutPoint& cut) {
    std::size_t at = 0;
    for (int seen = 0; seen < cut.occurrence; ++seen) {
        at = sent.find(cut.text, seen == 0 ? 0 : at + 1);
        if (at == std::string::npos) return at;
    }
    return at + std::min(cut.keep, cut.text.size());
}

// How many bytes at the end of `sent` could be the start of `text`: they wait for what follows,
// so that nothing past the cut point passes before the cut is seen.
std::size_t MayStartText(const std::string& sent, const std::string& text) {
    for (std::size_t length = std::min(text.size() - 1, sent.size()); length > 0; --length) {
        if (sent.compare(sent.size() - length, length, text, 0, length) == 0) return length;
    }
    return 0;
}

void CloseBoth(Relayed& connection) {
    ::close(connection.client);
    if (connection.server >= 0) ::close(connection.server);
    connection.client = connection.server = -1;
}

// Cuts `connection` off from the scheduler; the client gets `reply`, or the connection closes.
void Cut(Relayed& connection, const std::string& reply) {
    ::close(connection.server);
    connection.server = -1;
    if (reply.empty() || !SendAll(connection.client, reply.data(), reply.size())) {
        CloseBoth(connection);
    }
}

// Passes on what arrives on each connection accepted on `listenFd` until the process is ended,
// cutting connections at `cut` and writing a byte to `reportFd` for each one cut.
[[noreturn]] void Relay(int listenFd, const std::string& target, const CutPoint& cut,
                        int reportFd) {
    std::list<Relayed> connections;
    char bytes[4096];
    while (true) {
        std::vector<pollfd> watched{{listenFd, POLLIN, 0}};
        for (const Relayed& connection : connections) {
            // A negative descriptor is left out of the poll.
            watched.push_back({connection.client, POLLIN, 0});
            watched.push_back({connection.server, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0) continue;

        std::size_t slot = 1;
        for (Relayed& connection : connections) {
            const short fromClient = watched[slot++].revents;
            const short fromServer = watched[slot++].revents;
            if (fromClient != 0) {
                const ssize_t count = ::read(connection.client, bytes, sizeof bytes);
                if (count <= 0) {
                    CloseBoth(connection);
                    continue;
                }
                if (connection.server < 0) continue;
                connection.sent.append(bytes, static_cast<std::size_t>(count));
                const std::size_t cutAt = CutAt(connection.sent, cut);
                const std::size_t end =
                    cutAt != std::string::npos
                        ? cutAt
                        : connection.sent.size() - MayStartText(connection.sent, cut.text);
                if (end > connection.passed) {
                    SendAll(connection.server, connection.sent.data() + connection.passed,
                            end - connection.passed);
                    connection.passed = end;
                }
                if (cutAt != std::string::npos) {
                    Cut(connection, cut.reply);
                    const char report = 1;
                    [[maybe_unused]] const ssize_t written = ::write(reportFd, &report, 1);
                    continue;
                }
            }
            if (fromServer != 0) {
                const ssize_t count = ::read(connection.server, bytes, sizeof bytes);
                if (count <= 0 ||
                    !SendAll(connection.client, bytes, static_cast<std::size_t>(count))) {
                    CloseBoth(connection);
                }
            }
        }
        connections.remove_if([](const Relayed& connection) { return connection.client < 0; });

        if ((watched[0].revents & POLLIN) != 0) {
            const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client >= 0 ? ConnectTo(target) : -1;
            if (server >= 0) {
                connections.push_back({client, server, {}, 0});
            } else if (client >= 0) {
                ::close(client);
            }
        }
    }
}

}  // namespace

SocketRelay::SocketRelay(const std::string& path, const std::string& target, CutPoint cut) {
    if (cut.text.empty()) return;
    // The socket listens before the constructor returns, so a client never finds it missing.
    const int listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(path);
    int reports[2] = {-1, -1};
    if (listenFd < 0 ||
        ::bind(listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd, 64) != 0 || ::pipe2(reports, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (listenFd >= 0) ::close(listenFd);
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(reports[0]);
        Relay(listenFd, target, cut, reports[1]);
    }
    ::close(listenFd);
    ::close(reports[1]);
    reports_ = reports[0];
    if (pid > 0) pid_ = pid;
}

SocketRelay::~SocketRelay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (reports_ >= 0) ::close(reports_);
}

int SocketRelay::cuts() {
    char reported[64];
    ssize_t count = 0;
    while ((count = ::read(reports_, reported, sizeof reported)) > 0)
        cuts_ += static_cast<int>(count);
    return cuts_;
}
