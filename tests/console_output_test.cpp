// What the console layer gathers goes out in one write whenever the program is about to look
// for a key, pause or end, and after each drawn board; before that, nothing has gone out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/board_display.h"
#include "console/console.h"
#include "console/published_cursor.h"
#include "core/program_state.h"
#include "test_support.h"
#include "tests/support/scripted_device.h"

namespace {

struct FlushCase {
    const char* name;
    // Runs the operation; "k" is typed for it once "gathered" has been written, and only then.
    std::function<void()> operation;
    // What the device holds afterwards.
    std::string output;
};

TEST(ConsoleOutputTest, GatheredTextGoesOutInOneWriteBeforeEachReadPauseAndEnd) {
    const FlushCase cases[] = {
        {"poll", [] { EXPECT_EQ(PollKey(), "k"); }, "gathered"},
        {"wait for a key", [] { EXPECT_EQ(WaitForKey(), "k"); }, "gathered"},
        {"wait for keys", [] { EXPECT_EQ(WaitForKeys(), std::vector<std::string>{"k"}); },
         "gathered"},
        {"wait for a key or a resize", [] { EXPECT_EQ(AwaitKeyOrResize(), "k"); }, "gathered"},
        {"drain", [] { DrainKeys(); }, "gathered"},
        {"pause", [] { PauseOutput(std::chrono::milliseconds(1)); },
         "gathered" + std::string(ScriptedDevice::PAUSE_MARK)},
        {"end", [] { EXPECT_THROW(EndProgram(), ConsoleEnded); }, "gathered"},
        {"flush", [] { FlushOutput(); }, "gathered"},
    };
    for (const FlushCase& c : cases) {
        ScriptedDevice device;
        const UsingDevice use(device);
        device.TypeWhenWritten("gathered", "k");
        WriteText("gath");
        WriteText("ered");
        EXPECT_EQ(device.writes(), 0) << c.name << ": written before the flush";
        c.operation();
        EXPECT_EQ(device.output(), c.output) << c.name;
        EXPECT_EQ(device.writes(), 1) << c.name << ": not one write";
    }
}

TEST(ConsoleOutputTest, ADrawnBoardGoesOutAtOnceAsOneWrite) {
    ScriptedDevice device;
    const UsingDevice use(device);
    ProgramState state;
    SetTextColors(14, 1);
    ClearScreen();
    DrawBoard(state);
    EXPECT_EQ(device.writes(), 1) << "the colours, the clear and the frame";
    EXPECT_EQ(device.output().rfind("\x1b[93;44m\x1b[2J\x1b[H\x1b[1;1H", 0), 0u);
    WriteText(" prompt? ");
    EXPECT_EQ(device.writes(), 1) << "a prompt waits for the next read";
}

TEST(ConsoleOutputTest, ALineEndOnTheBottomRowLeavesThePositionThere) {
    ScriptedDevice device;
    const UsingDevice use(device);
    device.Resize({5, 40});
    ClearScreen();
    MoveCursor(4, 1);
    WriteText(" Run again? \r\n");
    EXPECT_EQ(OutputPosition().row, 5) << "one row down to the bottom";
    WriteText("\r\n");
    EXPECT_EQ(OutputPosition().row, 5) << "the screen scrolled under the bottom row";
    EXPECT_EQ(OutputPosition().column, 1);
    FlushOutput();
    EXPECT_EQ(TrackedOutputPosition().row, 5) << "a signal handler reads the same model";
    EXPECT_EQ(LowestDrawnRow(), 5);
}

}  // namespace
