// A terminal that takes no more output while another process has made it non-blocking: the
// program sleeps until there is room again, and then goes on where it was.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/screen/screen_steps.h"
#include "tests/terminal/terminal_session.h"

namespace {

using std::chrono::milliseconds;

TEST(FullTerminalTest, AFullNonBlockingTerminalIsWaitedForWithoutUsingTheProcessor) {
    TerminalSession session;
    ASSERT_TRUE(ReachXtremeSearch(session, "f"));
    session.MakeTerminalNonBlocking();
    // The search fills the terminal at once, then waits for room.
    session.StopReadingFor(milliseconds(300));
    const milliseconds before = session.CpuTime();
    session.StopReadingFor(milliseconds(1000));
    const milliseconds used = session.CpuTime() - before;
    EXPECT_LT(used, milliseconds(200)) << "the program spun on the full terminal";

    // Read again, the search draws on and "x" ends it.
    const std::string screen = session.ScreenText();
    EXPECT_TRUE(session.WaitUntil([&] { return session.ScreenText() != screen; }))
        << "the search did not go on:\n"
        << session.Dump();
    session.Type("x");
    EXPECT_TRUE(EndsWith(session, 0, 0));
    EXPECT_TRUE(LeftTerminalAsFound(session));
}

}  // namespace
