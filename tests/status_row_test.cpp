// The status row: its fields fitted to the width, and written below the run's screen.
#include "console/status_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "test_support.h"
#include "tests/support/scripted_device.h"

namespace {

// Counts, time and keys as the search shows them, the keys with a short form.
const std::vector<StatusField> FIELDS = {
    {{"placements 98"}, 5},
    {{"backtracks 55"}, 5},
    {{"1.5 s"}, 3},
    {{"space pause  n step", "space n"}, 1},
};

TEST(StatusRowTest, FitsTheFieldsToTheWidth) {
    struct Case {
        const char* name;
        std::int32_t width;
        std::string row;
    };
    // The fields are 13, 13, 5 and 19 columns wide, 50 together, so three gaps of two blanks make
    // 56 and three of one blank 53. With the keys' short form of 7 columns the row needs 41, which
    // fits in 45 but not in 40; without the keys it needs 33, and without the time 27.
    const Case cases[] = {
        {"room for all with two blanks", 60,
         "placements 98  backtracks 55  1.5 s  space pause  n step"},
        {"exactly as wide", 56, "placements 98  backtracks 55  1.5 s  space pause  n step"},
        {"one blank between fields", 55, "placements 98 backtracks 55 1.5 s space pause  n step"},
        {"one blank, exactly as wide", 53, "placements 98 backtracks 55 1.5 s space pause  n step"},
        {"the least kept field in its short form", 45, "placements 98 backtracks 55 1.5 s space n"},
        {"then left out", 40, "placements 98 backtracks 55 1.5 s"},
        {"then the next least kept", 30, "placements 98 backtracks 55"},
        {"the field kept most stays", 20, "placements 98"},
        {"and is cut when it must be", 10, "placements"},
        {"no width", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitStatusRow(FIELDS, c.width), c.row) << c.name;
    }
}

TEST(StatusRowTest, AmongEquallyKeptFieldsTheLaterGivesWayFirst) {
    // Together the fields need 11 + 1 + 12 = 24 columns, so at 20 one has to go.
    const std::vector<StatusField> fields = {{{"first field"}, 1}, {{"second field"}, 1}};
    EXPECT_EQ(FitStatusRow(fields, 20), "first field");
}

TEST(StatusRowTest, IsWrittenOnRow23AndThePositionGoesBack) {
    ScriptedDevice device;
    // Declared after the device and so destroyed before it: the console has its former device back
    // while this one still exists.
    const UsingDevice use(device);
    device.Resize({30, 40});
    ClearScreen();
    MoveCursor(20, 33);
    WriteStatusRow(FIELDS);
    FlushOutput();
    // The keys would need 41 columns even in their short form, so they are left out. The last move
    // returns the terminal's cursor to 20;33, in step with the position that the console layer
    // reports.
    EXPECT_EQ(device.output(),
              "\x1b[2J\x1b[H\x1b[20;33H\x1b[23;1Hplacements 98 backtracks 55 1.5 s\x1b[K"
              "\x1b[20;33H")
        << "fitted to 39 columns: the last one stays free";
    EXPECT_EQ(OutputPosition().row, 20);
    EXPECT_EQ(OutputPosition().column, 33);
}

}  // namespace
