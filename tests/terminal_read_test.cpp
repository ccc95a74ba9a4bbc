// One read of a terminal's input on a real pseudo-terminal: what came, nothing, or a terminal
// that is gone.
#include "console/terminal_read.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace {

struct ReadCase {
    const char* name;
    bool lineByLine;    // the shell's modes, as a job brought back by fg may find them
    const char* typed;  // written to the master side
    bool closeWindow;   // the master side closed after that, as a terminal window that closes
    InputRead read;
    std::string bytes;
};

TEST(TerminalReadTest, AReadGivesWhatCameAndEndsTheInputOnlyAtAHangUp) {
    const ReadCase cases[] = {
        {"a key", false, "a", false, InputRead::BYTES, "a"},
        {"a burst of keys", false, "t1\x1b[A", false, InputRead::BYTES, "t1\x1b[A"},
        // The end-of-file key ends a line in the shell's modes: poll sees it, read gives 0.
        {"an end-of-file key in the shell's modes", true, "\x04", false, InputRead::NONE, ""},
        {"a closed window", false, "", true, InputRead::GONE, ""},
    };
    for (const ReadCase& c : cases) {
        int master = -1;
        int slave = -1;
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0) << c.name;
        termios modes{};
        ASSERT_EQ(::tcgetattr(slave, &modes), 0) << c.name;
        if (c.lineByLine) {
            modes.c_lflag |= ICANON;
        } else {
            cfmakeraw(&modes);
            modes.c_cc[VMIN] = 0;
            modes.c_cc[VTIME] = 0;
        }
        ASSERT_EQ(::tcsetattr(slave, TCSANOW, &modes), 0) << c.name;
        const std::string typed = c.typed;
        if (!typed.empty()) {
            ASSERT_EQ(::write(master, typed.data(), typed.size()),
                      static_cast<ssize_t>(typed.size()))
                << c.name;
        }
        if (c.closeWindow) ::close(master);
        // As the terminal device reads: once poll(2) has found the input readable.
        pollfd input{slave, POLLIN, 0};
        ASSERT_EQ(::poll(&input, 1, 5000), 1) << c.name;
        std::string bytes = "before:";
        EXPECT_EQ(ReadInput(slave, bytes), c.read) << c.name;
        EXPECT_EQ(bytes, "before:" + c.bytes) << c.name;
        ::close(slave);
        if (!c.closeWindow) ::close(master);
    }
}

}  // namespace
