/*
 * Connects stream buffers to raw file descriptors. Reading first waits in poll when a stop
 * descriptor is given, then refills the buffer with one read; writing collects bytes until
 * overflow or sync sends them through WriteAllBytes. Each buffer keeps the errno of its failure in
 * error_, and a nonzero value there makes later refills and writes fail without touching the
 * descriptor again.
 */
#include "app/fd_streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "console/write_all.h"

bool FdReadBuffer::AwaitInput() {
    if (stopFd_ < 0) return true;
    for (;;) {
        // The stop descriptor wins when both are ready, and any event on it counts, a hang-up
        // included.
        pollfd ready[2] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (::poll(ready, 2, -1) < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        // A hang-up or an error on `fd_` is for read(2) to tell.
        return ready[1].revents == 0;
    }
}

FdReadBuffer::int_type FdReadBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (error_ != 0) return traits_type::eof();
    for (;;) {
        if (!AwaitInput()) return traits_type::eof();
        const ssize_t count = ::read(fd_, buffer_.data(), buffer_.size());
        if (count > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
            return traits_type::to_int_type(buffer_[0]);
        }
        // The end is not remembered in error_, so a later call reads again.
        if (count == 0) return traits_type::eof();
        if (errno == EINTR) continue;
        error_ = errno;
        return traits_type::eof();
    }
}

std::streamsize FdReadBuffer::showmanyc() {
    if (error_ != 0) return -1;
    pollfd ready{fd_, POLLIN, 0};
    return ::poll(&ready, 1, 0) > 0 ? 1 : 0;
}

FdWriteBuffer::FdWriteBuffer(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool FdWriteBuffer::WriteOut(const char* from, const char* to) {
    if (WriteAllBytes(fd_, from, static_cast<std::size_t>(to - from), -1)) return true;
    error_ = errno;
    // Nothing more is taken after a failure: an empty put area sends every write to overflow,
    // which refuses it.
    setp(buffer_.data(), buffer_.data());
    return false;
}

bool FdWriteBuffer::Drain() {
    if (!WriteOut(pbase(), pptr())) return false;
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
}

FdWriteBuffer::int_type FdWriteBuffer::overflow(int_type ch) {
    if (error_ != 0) return traits_type::eof();
    const std::size_t lastEnd =
        std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())).rfind('\n');
    if (lastEnd == std::string_view::npos) {
        // One line fills the whole buffer: it cannot be kept back whole.
        if (!Drain()) return traits_type::eof();
    } else {
        // With "ab\ncd" buffered, lastEnd is 2: "ab\n" goes out and the two bytes "cd" move to the
        // front. At least the line end leaves the buffer, so `ch` has room.
        const char* rest = pbase() + lastEnd + 1;
        if (!WriteOut(pbase(), rest)) return traits_type::eof();
        const auto kept = static_cast<std::size_t>(pptr() - rest);
        std::memmove(buffer_.data(), rest, kept);
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        pbump(static_cast<int>(kept));
    }
    // A call with EOF brings no byte to store; not_eof turns it into a value that means success.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

int FdWriteBuffer::sync() { return error_ == 0 && Drain() ? 0 : -1; }

bool WriteOrReport(int fd, std::string_view text) {
    if (WriteAllBytes(fd, text.data(), text.size(), -1)) return true;
    // Copied at once, as building the message may change errno.
    const int error = errno;
    if (error != EPIPE && fd == STDOUT_FILENO) {
        const std::string message =
            std::string("cellarithmics: standard output: ") + std::strerror(error) + "\n";
        // The nested call has another descriptor, so a failure there is not reported and the
        // recursion ends.
        WriteOrReport(STDERR_FILENO, message);
    }
    return false;
}
