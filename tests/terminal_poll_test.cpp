// The terminal device's polls on a real pseudo-terminal: what a poll takes, and "x" typed
// during a watched search that would otherwise run for ages.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "console/console.h"
#include "core/program_state.h"
#include "core/solver.h"
#include "test_support.h"

namespace {

constexpr char HIDE_CURSOR[] = "\x1b[?25l";
constexpr auto DEADLINE = std::chrono::seconds(5);

// Every row but the last is free, and the last cell can take no digit: 1 to 8 stand in its
// row and 9 in its box. The step-by-step search only finds that out at the last listed cell,
// so it fills the first eight rows in every possible way first and never ends by itself.
const std::string ENDLESS_PUZZLE = std::string(63, '0') + "000000900" + "123456780";
constexpr int PLACEMENTS_BEFORE_FIRST_POLL = 15;

// Stands once in every frame the board display draws.
constexpr char TITLE[] = "CELLARITHMICS v1.3";

// A child whose console is a fresh pseudo-terminal; the test talks to it through `master`.
struct TerminalChild {
    pid_t pid = -1;
    int master = -1;
    std::string screen;  // everything the child wrote so far

    // Starts `body` in the child, on the pseudo-terminal opened as the console; the child
    // ends with `body`'s result as its status unless the program ends it first.
    template <typename Body>
    explicit TerminalChild(Body body) {
        int slave = -1;
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(master);
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(slave, STDIN_FILENO);
            ::dup2(slave, STDOUT_FILENO);
            ::close(slave);
            OpenConsole();
            ::_exit(body());
        }
        ::close(slave);
    }

    ~TerminalChild() {
        if (pid > 0 && !exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (master >= 0) ::close(master);
    }

    // Reads what the child writes until `text` has appeared `times` times; false at the
    // deadline.
    bool ReadUntil(const std::string& text, int times = 1) {
        const auto end = std::chrono::steady_clock::now() + DEADLINE;
        while (Count(text) < times) {
            if (std::chrono::steady_clock::now() > end || !ReadSome(100)) return false;
        }
        return true;
    }

    int Count(const std::string& text) const {
        int found = 0;
        for (std::size_t at = screen.find(text); at != std::string::npos;
             at = screen.find(text, at + 1)) {
            ++found;
        }
        return found;
    }

    // Waits up to `timeout` for the child to end, draining what it writes meanwhile; its wait
    // status, or -1 when it is still running.
    int WaitForEnd(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                return status;
            }
            if (std::chrono::steady_clock::now() > end) return -1;
            ReadSome(5);
        }
    }

    void Type(const std::string& keys) const {
        ASSERT_EQ(::write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

private:
    // Reads once if something comes within `timeoutMs`; false when the child's side is gone.
    bool ReadSome(int timeoutMs) {
        pollfd input{master, POLLIN, 0};
        if (::poll(&input, 1, timeoutMs) <= 0) return true;
        char buffer[65536];
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) return false;
        screen.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    bool exited = false;
};

TEST(TerminalPollTest, OnePollTakesTheFirstOfTheKeysPendingAndDropsTheRest) {
    TerminalChild child([] {
        if (WaitForKey() != "a") return 10;
        if (!PollKey().empty()) return 11;
        WriteText("ok");
        if (WaitForKey() != "c") return 12;
        return 0;
    });
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(child.ReadUntil(HIDE_CURSOR));
    child.Type("ab");
    ASSERT_TRUE(child.ReadUntil("ok"))
        << "status " << child.WaitForEnd(std::chrono::milliseconds(0));
    child.Type("c");
    const int status = child.WaitForEnd(DEADLINE);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: not a, 11: b was kept, 12: c was not read";
}

TEST(TerminalPollTest, XTypedDuringAWatchedSearchEndsTheProgram) {
    for (const Speed speed : {SPEED_FAST, SPEED_SLOW}) {
        TerminalChild child([speed] {
            ProgramState state;
            LoadBoard(state, ENDLESS_PUZZLE);
            state.speed = speed;
            WriteText("searching");
            SolveBoard(state);
            return 20;  // the search ended by itself
        });
        ASSERT_GT(child.pid, 0);
        ASSERT_TRUE(child.ReadUntil("searching")) << "speed " << speed;
        // The search only moves forward for its first placements and polls nothing: a key
        // typed then would wait for the first poll, and "x" behind it would be dropped with it.
        ASSERT_TRUE(child.ReadUntil(TITLE, 2 * (PLACEMENTS_BEFORE_FIRST_POLL + 1)))
            << "speed " << speed;
        // Another key is dropped and the search goes on.
        child.Type("a");
        EXPECT_EQ(child.WaitForEnd(std::chrono::milliseconds(300)), -1) << "speed " << speed;
        child.Type("x");
        const int status = child.WaitForEnd(DEADLINE);
        ASSERT_TRUE(WIFEXITED(status)) << "speed " << speed << ", status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "speed " << speed;
    }
}

}  // namespace
