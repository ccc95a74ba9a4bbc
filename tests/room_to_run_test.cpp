/*
 * Checks that a run starts only on a screen of at least 22 rows and 48 columns, and what the
 * program does until then. The first two tests ask the size check and the message directly. The
 * others put RunFlow on a ScriptedDevice with prepared keys and sizes, then judge the keys left
 * over and the exact output.
 */
#include "app/room_to_run.h"

#include <gtest/gtest.h>

#include <string>

#include "app/program_flow.h"
#include "console/console.h"
#include "core/program_state.h"
#include "test_support.h"
#include "tests/support/scripted_device.h"

namespace {

// Bright yellow on blue, clear the screen, cursor to the top left: the output that marks the start
// of a run.
constexpr char RUN_START[] = "\x1b[93;44m\x1b[2J\x1b[H";
constexpr char SOURCE_PROMPT[] = " Use Test data Manual data or Help [t,m or h]? ";

TEST(RoomToRunTest, RoomForRun) {
    struct Case {
        ScreenSize size;
        bool fits;
    };
    // The minimum itself fits, and one row or one column less does not. A zero in either dimension
    // counts as room, so 0 x 30 fits although 30 columns would be too few.
    const Case cases[] = {
        {{22, 48}, true},   {{21, 48}, false}, {{22, 47}, false}, {{1, 1}, false},
        {{200, 300}, true}, {{0, 0}, true},    {{0, 30}, true},   {{30, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasRoomForRun(c.size), c.fits)
            << "size " << c.size.rows << " x " << c.size.columns;
    }
}

TEST(RoomToRunTest, MessageSaysWhatIsNeededAndWhatThereIs) {
    struct Case {
        ScreenSize size;
        std::string message;
    };
    const Case cases[] = {
        {{20, 120},
         "Cellarithmics needs a terminal of at least 22 rows and 48 columns; this one has 20 rows "
         "and 120 columns."},
        {{21, 47}, "Needs 22x48 (rows x cols), has 21x47."},
        {{5, 9}, "Needs 22x48 (rows x cols), has 5x9."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TooSmallMessage(c.size), c.message)
            << "size " << c.size.rows << " x " << c.size.columns;
    }
    // The short message is 37 characters long at these sizes, so 38 columns is the narrowest width
    // that it does not fill.
    for (std::int32_t columns = 38; columns < 48; ++columns) {
        EXPECT_LT(static_cast<std::int32_t>(TooSmallMessage({21, columns}).size()), columns)
            << "the line wraps on " << columns << " columns";
    }
}

TEST(RoomToRunTest, XWhileTooSmallEndsTheProgramWithoutDrawing) {
    ScriptedDevice device({"q", "t", "x", "n"});
    device.Resize({20, 40});
    ProgramState state;
    EXPECT_EQ(RunFlow(device, state), 0);
    EXPECT_EQ(device.keysLeft(), 1u) << "x ended the program before the last key";
    EXPECT_EQ(device.output(), "\r\nNeeds 22x48 (rows x cols), has 20x40.\x1b[K")
        << "one line, written once, and nothing of a run";
}

TEST(RoomToRunTest, RunStartsOnceTheWindowGrowsAndKeysMeanwhileAreDropped) {
    ScriptedDevice device({"t", "e", "e", "n", "n"});
    device.Resize({20, 40});
    device.Type("m");  // pressed while the screen is too small: dropped, not a source answer
    // Still one row and one column short, so the message is written again over the old one; only
    // the next size lets the run start.
    device.ResizeWhenWaiting({21, 47});
    device.ResizeWhenWaiting({22, 48});
    ProgramState state;
    EXPECT_EQ(RunFlow(device, state), 0);
    EXPECT_EQ(device.keysLeft(), 0u);
    EXPECT_EQ(state.useTestData, 1) << "the dropped m did not answer the source prompt";
    EXPECT_EQ(state.result, RESULT_SOLVED);
    const std::string& out = device.output();
    const std::string waited =
        "\r\nNeeds 22x48 (rows x cols), has 20x40.\x1b[K\rNeeds 22x48 (rows x cols), has "
        "21x47.\x1b[K";
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the output begins with the text.
    EXPECT_EQ(out.rfind(waited + RUN_START, 0), 0u)
        << "one line, written over for the second size, then the run";
    EXPECT_EQ(Count(out, SOURCE_PROMPT), 1u);
}

TEST(RoomToRunTest, LargeEnoughScreenShowsNothingOfTheWait) {
    ScriptedDevice device({"t", "e", "e", "n", "n"});
    device.Resize({22, 48});
    ProgramState state;
    EXPECT_EQ(RunFlow(device, state), 0);
    EXPECT_EQ(device.output().rfind(RUN_START, 0), 0u);
    EXPECT_EQ(device.output().find("Needs"), std::string::npos);
}

TEST(RoomToRunTest, EachRunStartChecksTheSizeAgain) {
    // The y asks for a second run, which meets the shrunken window; z and x are read during that
    // wait, and the last n stays unread.
    ScriptedDevice device({"t", "e", "e", "n", "y", "z", "x", "n"});
    // The window shrinks while the first run is under way, once its speed has been asked.
    device.ResizeWhenWritten(" Extra fast, Fast or Slow [e,f or s]? ", {10, 30});
    ProgramState state;
    const int status = RunFlow(device, state);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(device.keysLeft(), 1u) << "z was dropped and x ended the program";
    const std::string& out = device.output();
    EXPECT_EQ(Count(out, RUN_START), 1u) << "the second run never started";
    const std::string tail = " Run again [y or n]? \r\nNeeds 22x48 (rows x cols), has 10x30.\x1b[K";
    // The sizes are unsigned, so output shorter than `tail` would make the subtraction below wrap
    // round.
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

}  // namespace
