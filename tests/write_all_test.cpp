// The one write-everything helper of the console layer, on a descriptor that another process
// made non-blocking: a full terminal is waited for in poll(2), never spun on.
#include "console/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>

namespace {

// A pipe whose write end is non-blocking and full, as a terminal that nobody reads is.
class FullPipe {
public:
    FullPipe() {
        if (::pipe(ends_) != 0) return;
        ::fcntl(ends_[1], F_SETFL, ::fcntl(ends_[1], F_GETFL) | O_NONBLOCK);
        const std::string block(4096, 'f');
        while (::write(ends_[1], block.data(), block.size()) > 0) {
            filled_ += block.size();
        }
    }
    ~FullPipe() {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    FullPipe(const FullPipe&) = delete;
    FullPipe& operator=(const FullPipe&) = delete;

    int WriteEnd() const { return ends_[1]; }
    std::size_t Filled() const { return filled_; }

    // Reads until `count` bytes have come, or nothing more comes within a second.
    std::string Read(std::size_t count) const {
        std::string bytes;
        char buffer[65536];
        while (bytes.size() < count) {
            pollfd input{ends_[0], POLLIN, 0};
            if (::poll(&input, 1, 1000) <= 0) break;
            const ssize_t got = ::read(ends_[0], buffer, sizeof buffer);
            if (got <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }

private:
    int ends_[2] = {-1, -1};
    std::size_t filled_ = 0;
};

std::chrono::nanoseconds ThreadCpuTime() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

TEST(WriteAllTest, WaitsForAFullDescriptorWithoutUsingTheProcessor) {
    FullPipe pipe;
    ASSERT_GT(pipe.Filled(), 0u);
    std::string frame;
    for (int i = 0; i < 20000; ++i) frame += static_cast<char>('a' + i % 26);

    bool written = false;
    std::chrono::nanoseconds cpu{};
    std::thread writer([&] {
        const std::chrono::nanoseconds before = ThreadCpuTime();
        written = WriteAllBytes(pipe.WriteEnd(), frame.data(), frame.size(), -1);
        cpu = ThreadCpuTime() - before;
    });
    // Nobody reads for a while: the writer must sleep meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const std::string read = pipe.Read(pipe.Filled() + frame.size());
    writer.join();

    EXPECT_TRUE(written);
    EXPECT_LT(cpu, std::chrono::milliseconds(100)) << "the writer spun while the pipe was full";
    ASSERT_EQ(read.size(), pipe.Filled() + frame.size());
    EXPECT_EQ(read.substr(pipe.Filled()), frame) << "bytes lost, doubled or out of order";
}

TEST(WriteAllTest, GivesUpOnADescriptorThatStaysFullLongerThanItsWait) {
    FullPipe pipe;
    const std::string bytes(100, 'x');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WriteAllBytes(pipe.WriteEnd(), bytes.data(), bytes.size(), 50));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(WriteAllTest, FailsOnADescriptorThatCannotBeWritten) {
    const std::string bytes = "lost";
    EXPECT_FALSE(WriteAllBytes(-1, bytes.data(), bytes.size(), -1));
}

}  // namespace
