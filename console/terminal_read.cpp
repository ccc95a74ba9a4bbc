/*
 * Sorts the result of one read(2) into bytes, nothing or a lost terminal, asking poll(2) about a
 * hang-up only after a read of zero bytes.
 */
#include "console/terminal_read.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace {

// True when `fd` shows a hang-up or an error, without waiting.
bool HungUp(int fd) {
    pollfd input{fd, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&input, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready < 0 || (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

InputRead ReadInput(int fd, std::string& bytes) {
    char buffer[1024];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
        bytes.append(buffer, static_cast<std::size_t>(count));
        return InputRead::BYTES;
    }
    // An interrupted or empty non-blocking read falls through to NONE; other errors are final.
    if (count < 0 && errno != EINTR && errno != EAGAIN) return InputRead::GONE;
    if (count == 0 && HungUp(fd)) return InputRead::GONE;
    return InputRead::NONE;
}
