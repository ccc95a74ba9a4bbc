// The terminal device's polls on a real pseudo-terminal: what a poll takes, "x" typed during a
// watched search that would otherwise run for ages, and escape sequences that arrive in pieces.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

    // Whether `text` has appeared, taking what the child wrote meanwhile without waiting.
    bool HasWritten(const std::string& text) {
        ReadSome(0);
        return Count(text) > 0;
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

TEST(TerminalPollTest, AKeyboardThatFailsEndsWithStatusOneAndBlanksTheScreenBelowTheDrawing) {
    TerminalChild child([] {
        SetTextColors(14, 1);
        ClearScreen();
        MoveCursor(3, 1);
        WriteText("drawn");
        FlushOutput();
        // The keyboard fails, while the screen still shows what the ending writes.
        ::close(STDIN_FILENO);
        PollKey();
        return 10;
    });
    ASSERT_GT(child.pid, 0);
    const int status = child.WaitForEnd(DEADLINE);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1) << "10: the failed read went unnoticed";
    // The run's colours are reset, then from the row below the drawing down the screen is
    // blanked in the terminal's own colours, where the shell writes next.
    const std::string ending = "\x1b[3;1H\r\n\x1b[J";
    ASSERT_GE(child.screen.size(), ending.size());
    EXPECT_EQ(child.screen.substr(child.screen.size() - ending.size()), ending)
        << "the ending wrote: " << child.screen.substr(child.screen.rfind("drawn"));
    EXPECT_LT(child.screen.rfind("\x1b[0m"), child.screen.rfind("\x1b[J"));
}

TEST(TerminalPollTest, APollInTheForegroundTakesTheModesAgainWhenTheTerminalIsNotInThem) {
    TerminalChild child([] {
        WriteText("polling");
        for (;;) {
            if (PollKey() == "q") return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(child.ReadUntil("polling"));
    const int terminal = ::open(::ptsname(child.master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    termios programModes{};
    ASSERT_EQ(::tcgetattr(terminal, &programModes), 0);
    // The shell's modes, as a shell's fg leaves them on the terminal of a job it continued in
    // the background: line by line with echo, where "q" alone would never be read.
    termios shellModes = programModes;
    shellModes.c_lflag |= ICANON | ECHO | IEXTEN;
    shellModes.c_iflag |= ICRNL;
    ASSERT_EQ(::tcsetattr(terminal, TCSANOW, &shellModes), 0);
    const auto end = std::chrono::steady_clock::now() + DEADLINE;
    termios now{};
    while (::tcgetattr(terminal, &now) == 0 && (now.c_lflag & ICANON) != 0 &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(terminal);
    EXPECT_EQ(now.c_lflag, programModes.c_lflag) << "the program's modes are not back";
    EXPECT_EQ(now.c_iflag, programModes.c_iflag);
    EXPECT_TRUE(child.ReadUntil(HIDE_CURSOR, 2)) << "the cursor is not hidden again";
    child.Type("q");
    const int status = child.WaitForEnd(DEADLINE);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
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

// The keys a child took, each as its bytes in hex, joined with "|": "1b", "7a", "31|35".
std::string HexOfKeys(const std::vector<std::string>& keys) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (const std::string& key : keys) {
        if (!hex.empty()) hex += '|';
        for (const char byte : key) {
            const auto value = static_cast<unsigned char>(byte);
            hex += DIGITS[value >> 4];
            hex += DIGITS[value & 0xf];
        }
    }
    return hex;
}

constexpr char KEYS_TAKEN[] = "keys:";

// What the child wrote after "keys:" up to the "." that ends it; empty when it did not.
std::string KeysTaken(const TerminalChild& child) {
    const std::size_t from = child.screen.find(KEYS_TAKEN);
    if (from == std::string::npos) return {};
    const std::size_t start = from + sizeof KEYS_TAKEN - 1;
    const std::size_t end = child.screen.find('.', start);
    return end == std::string::npos ? std::string() : child.screen.substr(start, end - start);
}

// A gap between two pieces of a sequence that the reading side sees well within its wait for
// the rest; pieces that took longer than LATE_GAP from the first to the last were held up by
// the machine.
constexpr auto PIECE_GAP = std::chrono::milliseconds(3);
constexpr auto LATE_GAP = std::chrono::milliseconds(10);

TEST(TerminalPollTest, AnEscapeSequenceInPiecesAMomentApartYieldsNoKey) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;  // typed PIECE_GAP apart
        std::string keys;                 // as HexOfKeys shows them
    };
    // Manual entry takes every key pending: what it gets once the pieces are in and "z" is
    // typed after them. Nothing of the sequence may count, and ESC must not count as Esc.
    const Case cases[] = {
        {"ESC, then the rest of F5", {"\x1b", "[15~"}, "7a"},
        {"ESC, then F5", {"\x1b", "\x1b[15~"}, "7a"},
        {"ESC, then the rest of Ctrl+Right in two pieces", {"\x1b", "[1;", "5C"}, "7a"},
        {"F5 cut after its first parameter digit", {"\x1b[1", "5~"}, "7a"},
        {"an SS3 arrow cut after its O", {"\x1bO", "A"}, "7a"},
        {"a digit, then ESC, then the rest of F5", {"4\x1b", "[15~"}, "34|7a"},
    };
    for (const Case& c : cases) {
        // A machine that holds the test up between pieces longer than the wait makes the
        // attempt say nothing about the wait: try again.
        bool timely = false;
        for (int attempt = 0; attempt < 5 && !timely; ++attempt) {
            TerminalChild child([] {
                // A busy machine can wake the child before the pieces are all in: it takes
                // keys until the "z" typed after them.
                std::vector<std::string> taken;
                while (taken.empty() || taken.back() != "z") {
                    const std::vector<std::string> keys = WaitForKeys();
                    taken.insert(taken.end(), keys.begin(), keys.end());
                }
                WriteText(KEYS_TAKEN + HexOfKeys(taken) + ".");
                FlushOutput();
                return 0;
            });

            ASSERT_GT(child.pid, 0) << c.name;
            ASSERT_TRUE(child.ReadUntil(HIDE_CURSOR)) << c.name;
            const auto start = std::chrono::steady_clock::now();
            for (std::size_t piece = 0; piece < c.pieces.size(); ++piece) {
                if (piece > 0) std::this_thread::sleep_for(PIECE_GAP);
                child.Type(c.pieces[piece]);
            }
            timely = std::chrono::steady_clock::now() - start <= LATE_GAP;
            child.Type("z");
            ASSERT_TRUE(child.ReadUntil(".")) << c.name;
            if (timely) {
                EXPECT_EQ(KeysTaken(child), c.keys) << c.name;
            }
        }
        EXPECT_TRUE(timely) << c.name << ": every attempt was held up between pieces";
    }
}

TEST(TerminalPollTest, ALoneEscIsTheEscKeyOnceTheWaitForMoreEnds) {
    TerminalChild child([] {
        WriteText(KEYS_TAKEN + HexOfKeys(WaitForKeys()) + ".");
        FlushOutput();
        return 0;
    });
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(child.ReadUntil(HIDE_CURSOR));
    child.Type("\x1b");
    ASSERT_TRUE(child.ReadUntil(".")) << "the wait after ESC did not end";
    EXPECT_EQ(KeysTaken(child), "1b");
}

TEST(TerminalPollTest, ASequenceThatNeverEndsHoldsAPollOnlyForTheWait) {
    TerminalChild child([] {
        AwaitKeyOrResize();
        WriteText("polled");
        FlushOutput();
        return 0;
    });
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(child.ReadUntil(HIDE_CURSOR));
    // Parameter bytes keep coming, each well within the wait after the one before: the poll
    // must end at its wait's end all the same, long before they stop.
    child.Type("\x1b[1");
    const auto stop = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    bool polled = false;
    while (!polled && std::chrono::steady_clock::now() < stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        child.Type("1");
        polled = child.HasWritten("polled");
    }
    EXPECT_TRUE(polled) << "the poll waited for as long as the sequence went on";
}

}  // namespace
