#pragma once

#include <array>
#include <streambuf>
#include <string_view>

// Writes `text` whole to `fd`; false when it cannot, and then, for standard output, a line on
// standard error says why, unless the reader of a pipe stopped reading.
bool WriteOrReport(int fd, std::string_view text);

// A stream buffer that reads a file descriptor with read(2), so that a failed read is told
// apart from the end of the input and a reader can ask whether more input is ready.
class FdReadBuffer : public std::streambuf {
public:
    // Reads `fd`, which stays open and stays the caller's. When `stopFd` is a descriptor, a
    // read that would wait for `fd` ends the input instead once `stopFd` polls readable, so
    // that another thread can end a reader that waits on a quiet pipe or terminal.
    explicit FdReadBuffer(int fd, int stopFd = -1) : fd_(fd), stopFd_(stopFd) {}

    // The errno of the read that failed, 0 while none has; a failed read ends the input.
    int Error() const { return error_; }

protected:
    // Refills the buffer with one read, retried on EINTR; EOF at the end, on a failure, and
    // once stopped.
    int_type underflow() override;
    // Bytes known to be ready without blocking: the rest of the buffer, else 1 when the
    // descriptor polls readable, else 0.
    std::streamsize showmanyc() override;

private:
    // Waits until `fd_` or `stopFd_` polls ready; false when it was `stopFd_` or poll failed.
    bool AwaitInput();

    int fd_;
    int stopFd_;
    int error_ = 0;
    std::array<char, 65536> buffer_{};
};

// A stream buffer that writes a file descriptor with WriteAllBytes and keeps the errno of a
// failed write; after a failure everything further is refused, so the stream goes bad and stays
// bad. When its buffer fills, it writes the whole lines it holds and keeps the start of the last
// one, so that every block it writes ends at a line end and what is left when the process is
// ended between two writes is whole lines; only a line longer than the buffer is cut.
class FdWriteBuffer : public std::streambuf {
public:
    // Writes `fd`, which stays open and stays the caller's.
    explicit FdWriteBuffer(int fd);

    // The errno of the write that failed, 0 while none has.
    int Error() const { return error_; }

protected:
    // Writes out the buffer's whole lines and then takes `ch`; EOF once a write has failed.
    int_type overflow(int_type ch) override;
    // Writes out the buffer; -1 once a write has failed.
    int sync() override;

private:
    // Writes the bytes from `from` to `to` whole, waiting while a non-blocking descriptor is
    // full; false, with the buffer closed to further bytes, on a failure.
    bool WriteOut(const char* from, const char* to);
    // Writes every buffered byte; false on a failure.
    bool Drain();

    int fd_;
    int error_ = 0;
    std::array<char, 32768> buffer_{};
};
