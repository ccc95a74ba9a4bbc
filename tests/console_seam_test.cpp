// The seam through which the console layer reaches a device: tests put their device back, and
// a use with no device stops at once instead of seizing the terminal.
#include <gtest/gtest.h>

#include "console/console.h"
#include "test_support.h"
#include "tests/support/scripted_device.h"

namespace {

TEST(ConsoleSeamTest, AScopedDeviceIsPutBackWhenItsScopeEnds) {
    ScriptedDevice outer;
    const UsingDevice useOuter(outer);
    {
        ScriptedDevice inner;
        const UsingDevice useInner(inner);
        WriteText("inner");
        FlushOutput();
        EXPECT_EQ(inner.output(), "inner");
    }
    WriteText("outer");
    FlushOutput();
    EXPECT_EQ(outer.output(), "outer") << "the inner device, now gone, was left in use";
}

TEST(ConsoleSeamTest, UsingTheConsoleWithNoDeviceStopsWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            UseConsoleDevice(nullptr);
            WriteText("anything");
        },
        "the console was used before it was opened");
}

}  // namespace
