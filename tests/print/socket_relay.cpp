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

using Clock = std::chrono::steady_clock;

// The relay ends itself this long after it started, should the test that made it never end it.
constexpr std::chrono::seconds RELAY_LIFETIME{150};

// One client's connection and the scheduler connection that stands for it.
struct Relayed {
    int client = -1;
    int server = -1;            // -1 once cut off: what the client sends then is dropped
    std::string sent;           // every byte the client has sent up to the cut point
    std::size_t passed = 0;     // how many of them went on to the scheduler
    bool reached = false;       // the client has got to the cut point
    Clock::time_point due{};    // when the next trickled line, or the held answer, goes out
    std::string held;           // the scheduler's answer, held back until `due`
    bool closeWhenDue = false;  // the scheduler closed while its answer was held back
    int trickled = 0;           // header lines trickled so far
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

// Cuts `connection` off from the scheduler; the client gets `reply`. The connection to the
// client stays open unless `closing` or the reply cannot be sent.
void CutOff(Relayed& connection, const std::string& reply, bool closing) {
    ::close(connection.server);
    connection.server = -1;
    if (closing || (!reply.empty() && !SendAll(connection.client, reply.data(), reply.size()))) {
        CloseBoth(connection);
    }
}

// Does to `connection`, whose client has just reached the cut point, what `cut` says.
void StepIn(Relayed& connection, const CutPoint& cut) {
    connection.reached = true;
    switch (cut.action) {
        case AtCut::CLOSE:
            CutOff(connection, {}, true);
            break;
        case AtCut::REPLY:
            CutOff(connection, cut.reply, false);
            break;
        case AtCut::QUIET:
            CutOff(connection, {}, false);
            break;
        case AtCut::TRICKLE:
            connection.due = Clock::now() + TRICKLE_EVERY;
            CutOff(connection, cut.reply, false);
            break;
        case AtCut::DELAY:
            connection.due = Clock::now() + cut.delay;
            break;
    }
}

// Takes what the client sent on `connection` and passes on what may pass.
void FromClient(Relayed& connection, const char* bytes, std::size_t count, const CutPoint& cut,
                int reportFd) {
    if (connection.server < 0) return;
    if (connection.reached) {
        // Only a delayed connection is still joined once its client got to the cut point.
        if (!SendAll(connection.server, bytes, count)) CloseBoth(connection);
        return;
    }
    connection.sent.append(bytes, count);
    const std::size_t cutAt = CutAt(connection.sent, cut);
    std::size_t end = cutAt;
    if (cutAt == std::string::npos) {
        end = connection.sent.size() - MayStartText(connection.sent, cut.text);
    } else if (cut.action == AtCut::DELAY) {
        end = connection.sent.size();
    }
    if (end > connection.passed) {
        SendAll(connection.server, connection.sent.data() + connection.passed,
                end - connection.passed);
        connection.passed = end;
    }
    if (cutAt == std::string::npos) return;
    StepIn(connection, cut);
    const char report = 1;
    [[maybe_unused]] const ssize_t written = ::write(reportFd, &report, 1);
}

// Passes on what the scheduler sent on `connection`, or holds it back while it is delayed.
void FromServer(Relayed& connection, const char* bytes, std::size_t count) {
    if (connection.reached && Clock::now() < connection.due) {
        connection.held.append(bytes, count);
    } else if (!SendAll(connection.client, bytes, count)) {
        CloseBoth(connection);
    }
}

// Sends what is due on `connection`: the next trickled line, or the answer held back.
void SendDue(Relayed& connection, const CutPoint& cut) {
    if (!connection.reached || connection.client < 0 || Clock::now() < connection.due) return;
    if (cut.action == AtCut::TRICKLE) {
        const std::string line = "X-Trickle: " + std::to_string(++connection.trickled) + "\r\n";
        connection.due += TRICKLE_EVERY;
        if (!SendAll(connection.client, line.data(), line.size())) CloseBoth(connection);
    } else if (cut.action == AtCut::DELAY && !connection.held.empty()) {
        const bool sent =
            SendAll(connection.client, connection.held.data(), connection.held.size());
        connection.held.clear();
        if (!sent || connection.closeWhenDue) CloseBoth(connection);
    }
}

// When something falls due on `connection`, or `later` when nothing does before.
Clock::time_point NextDue(const Relayed& connection, const CutPoint& cut, Clock::time_point later) {
    const bool waiting =
        connection.reached &&
        (cut.action == AtCut::TRICKLE || (cut.action == AtCut::DELAY && !connection.held.empty()));
    return waiting ? std::min(later, connection.due) : later;
}

// Passes on what arrives on each connection accepted on `listenFd` until the process is ended
// or its lifetime is over, doing what `cut` says at the cut point and writing a byte to
// `reportFd` for each connection that reaches it.
[[noreturn]] void Relay(int listenFd, const std::string& target, const CutPoint& cut,
                        int reportFd) {
    std::list<Relayed> connections;
    char bytes[4096];
    const auto end = Clock::now() + RELAY_LIFETIME;
    while (Clock::now() < end) {
        std::vector<pollfd> watched{{listenFd, POLLIN, 0}};
        auto wake = end;
        for (const Relayed& connection : connections) {
            // A negative descriptor is left out of the poll.
            watched.push_back({connection.client, POLLIN, 0});
            watched.push_back({connection.server, POLLIN, 0});
            wake = NextDue(connection, cut, wake);
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now());
        const int timeout = static_cast<int>(std::max<long>(0, wait.count()));
        if (::poll(watched.data(), watched.size(), timeout) < 0) continue;

        std::size_t slot = 1;
        for (Relayed& connection : connections) {
            const short fromClient = watched[slot++].revents;
            const short fromServer = watched[slot++].revents;
            if (fromClient != 0 && connection.client >= 0) {
                const ssize_t count = ::read(connection.client, bytes, sizeof bytes);
                if (count <= 0) {
                    CloseBoth(connection);
                    continue;
                }
                FromClient(connection, bytes, static_cast<std::size_t>(count), cut, reportFd);
            }
            if (fromServer != 0 && connection.server >= 0) {
                const ssize_t count = ::read(connection.server, bytes, sizeof bytes);
                if (count > 0) {
                    FromServer(connection, bytes, static_cast<std::size_t>(count));
                } else if (!connection.held.empty()) {
                    ::close(connection.server);
                    connection.server = -1;
                    connection.closeWhenDue = true;
                } else {
                    CloseBoth(connection);
                }
            }
            SendDue(connection, cut);
        }
        connections.remove_if([](const Relayed& connection) { return connection.client < 0; });

        if ((watched[0].revents & POLLIN) != 0) {
            const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client >= 0 ? ConnectTo(target) : -1;
            if (server >= 0) {
                connections.push_back({});
                connections.back().client = client;
                connections.back().server = server;
            } else if (client >= 0) {
                ::close(client);
            }
        }
    }
    ::_exit(0);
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
