#include "console/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

bool WriteAllBytes(int fd, const char* bytes, std::size_t length, int fullWaitMs) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<std::size_t>(written);
            continue;
        }
        if (written == 0) {
            // A write that takes nothing would never finish.
            errno = EIO;
            return false;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
        pollfd output{fd, POLLOUT, 0};
        int ready = 0;
        do {
            ready = ::poll(&output, 1, fullWaitMs);
        } while (ready < 0 && errno == EINTR);
        if (ready == 0) errno = EAGAIN;
        // A hang-up or an error shows as readiness; the next write then reports it.
        if (ready <= 0) return false;
    }
    return true;
}
