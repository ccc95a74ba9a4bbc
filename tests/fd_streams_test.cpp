// The stream buffers over file descriptors: the blocks the writing one sends, and a reading
// one that another thread ends while it waits.
#include "app/fd_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A socket pair that keeps the bounds of each write: every write(2) on one end is one packet
// on the other, so the blocks a writer sent can be told apart.
class PacketPair {
public:
    PacketPair() {
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends_) != 0) std::abort();
    }
    ~PacketPair() {
        for (const int end : ends_) {
            if (end >= 0) ::close(end);
        }
    }
    PacketPair(const PacketPair&) = delete;
    PacketPair& operator=(const PacketPair&) = delete;

    int Writer() const { return ends_[0]; }
    // Closes the writing end, so that the reader sees the end of the packets.
    void CloseWriter() {
        ::close(ends_[0]);
        ends_[0] = -1;
    }
    // Every packet until the writing end is closed.
    std::vector<std::string> ReadAll() const {
        std::vector<std::string> packets;
        std::vector<char> buffer(1 << 17);
        for (;;) {
            const ssize_t count = ::recv(ends_[1], buffer.data(), buffer.size(), 0);
            if (count <= 0) return packets;
            packets.emplace_back(buffer.data(), static_cast<std::size_t>(count));
        }
    }

private:
    int ends_[2] = {-1, -1};
};

// Lines of lengths that run from 1 to `longest` characters and round again, each with its end.
std::string LinesOfManyLengths(std::size_t count, std::size_t longest) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += std::string(i % longest + 1, static_cast<char>('a' + i % 26)) + "\n";
    }
    return text;
}

// Lines of `length` characters each, with their ends.
std::string LinesOf(std::size_t count, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += std::string(length, '5') + "\n";
    return text;
}

TEST(FdStreamsTest, EveryBlockWrittenEndsAtALineEnd) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t pieces;  // written in pieces of this size
    };
    const Case cases[] = {
        {"solution lines one at a time", LinesOf(2000, 81), 82},
        {"lines of many lengths at once", LinesOfManyLengths(5000, 97), 1 << 20},
        {"lines of many lengths a character at a time", LinesOfManyLengths(3000, 131), 1},
        {"lines of many lengths in pieces of 1000", LinesOfManyLengths(4000, 200), 1000},
        {"long lines that still fit the buffer", LinesOf(12, 20000), 4096},
        {"lines that fill the buffer exactly", LinesOf(6, 32767), 32768},
    };
    for (const Case& c : cases) {
        PacketPair pair;
        auto packets = std::async(std::launch::async, [&pair] { return pair.ReadAll(); });
        {
            FdWriteBuffer buffer(pair.Writer());
            std::ostream stream(&buffer);
            for (std::size_t at = 0; at < c.text.size(); at += c.pieces) {
                const std::string piece = c.text.substr(at, c.pieces);
                stream.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            }
            stream.flush();
            EXPECT_TRUE(stream) << c.name;
        }
        pair.CloseWriter();
        const std::vector<std::string> blocks = packets.get();
        std::string received;
        std::size_t cut = 0;
        for (const std::string& block : blocks) {
            received += block;
            if (block.back() != '\n') ++cut;
        }
        EXPECT_EQ(received, c.text) << c.name;
        EXPECT_GT(blocks.size(), 1U) << c.name << ": more than one block was needed";
        EXPECT_EQ(cut, 0U) << c.name << ": blocks that end inside a line";
    }
}

TEST(FdStreamsTest, ALineLongerThanTheBufferIsCutOnlyWhereItMustBe) {
    PacketPair pair;
    auto packets = std::async(std::launch::async, [&pair] { return pair.ReadAll(); });
    const std::string text = "ab\n" + std::string(40000, 'x') + "\nyz\n";
    {
        FdWriteBuffer buffer(pair.Writer());
        std::ostream stream(&buffer);
        stream << text << std::flush;
    }
    pair.CloseWriter();
    const std::vector<std::string> blocks = packets.get();
    // The first block holds the short line alone; the long line fills a whole buffer.
    ASSERT_GE(blocks.size(), 2U);
    EXPECT_EQ(blocks[0], "ab\n");
    EXPECT_EQ(blocks[1], std::string(32768, 'x'));
}

TEST(FdStreamsTest, AReaderWaitingOnAQuietPipeEndsWhenStopped) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const int stop = ::eventfd(0, EFD_CLOEXEC);
    ASSERT_GE(stop, 0);
    ASSERT_EQ(::write(ends[1], "a\n", 2), 2);
    FdReadBuffer buffer(ends[0], stop);
    auto read = std::async(std::launch::async, [&buffer] {
        std::string taken;
        for (int ch; (ch = buffer.sbumpc()) != std::streambuf::traits_type::eof();) {
            taken += static_cast<char>(ch);
        }
        return taken;
    });
    // The writer keeps the pipe open and quiet: only the stop ends the read.
    EXPECT_EQ(read.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    const std::uint64_t one = 1;
    ASSERT_EQ(::write(stop, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(read.get(), "a\n");
    EXPECT_EQ(buffer.Error(), 0);
    ::close(ends[0]);
    ::close(ends[1]);
    ::close(stop);
}

TEST(FdStreamsTest, ANonBlockingOutputThatFillsIsWaitedForNotFailed) {
    // Another process may have made the descriptor non-blocking, as a shell's pipe can be: a
    // full pipe answers EAGAIN, which is a reader that lags, not a failure.
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ASSERT_EQ(::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK), 0);
    const std::string text = LinesOf(20000, 81);  // far more than a pipe holds
    auto read = std::async(std::launch::async, [&ends] {
        // The reader starts late, so that the writer finds the pipe full first.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::string taken;
        char block[65536];
        for (ssize_t count; (count = ::read(ends[0], block, sizeof block)) > 0;) {
            taken.append(block, static_cast<std::size_t>(count));
        }
        return taken;
    });
    bool written = false;
    int error = -1;
    {
        FdWriteBuffer buffer(ends[1]);
        std::ostream stream(&buffer);
        written = static_cast<bool>(stream << text << std::flush);
        error = buffer.Error();
    }
    ::close(ends[1]);
    EXPECT_TRUE(written);
    EXPECT_EQ(error, 0) << std::strerror(error);
    EXPECT_TRUE(read.get() == text) << "the reader did not get every line in order";
    ::close(ends[0]);
}

}  // namespace
