// The console asks the terminal for its size once, and again only after a resize or a
// continued job has been noted: a watched search with its status row asks no more often for
// all its placements.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/program_flow.h"
#include "core/program_state.h"
#include "test_support.h"
#include "tests/support/scripted_device.h"

namespace {

// The status rows of the search and of its result in `output`, in order: the text written
// after each move to the first column of row 23.
std::vector<std::string> StatusRows(const std::string& output) {
    static const std::regex STATUS_ROW("\x1b\\[23;1H(placements[^\x1b]*)");
    std::vector<std::string> rows;
    for (std::sregex_iterator it(output.begin(), output.end(), STATUS_ROW), end; it != end; ++it) {
        rows.push_back((*it)[1].str());
    }
    return rows;
}

TEST(ScreenSizeTest, AWatchedSearchAsksTheSizeOnceWhateverItsPlacements) {
    struct Case {
        const char* name;
        std::string difficulty;
        std::string speed;
        std::int64_t placements;
        bool resizesReported;
    };
    const Case cases[] = {
        {"Easy, fast", "e", "f", 98, true},
        {"Difficult, fast", "d", "f", 448, true},
        {"Easy, slow", "e", "s", 98, true},
        {"Easy, fast, on a terminal whose resizes go unreported", "e", "f", 98, false},
    };
    for (const Case& c : cases) {
        ScriptedDevice device({"t", c.difficulty, c.speed, "n", "n"});
        if (!c.resizesReported) device.ReportNoResizes();
        ProgramState state;
        WatchOptions options;
        options.controls = true;
        ASSERT_EQ(RunFlow(device, state, options), 0) << c.name;
        const std::vector<std::string> rows = StatusRows(device.output());
        ASSERT_FALSE(rows.empty()) << c.name;
        EXPECT_EQ(rows.back().rfind("placements " + std::to_string(c.placements) + " ", 0), 0u)
            << c.name << ": " << rows.back();
        EXPECT_GE(static_cast<std::int64_t>(rows.size()), c.placements)
            << c.name << ": a status row for each placement";
        if (c.resizesReported) {
            EXPECT_EQ(device.sizesAsked(), 1) << c.name << ": asked at the run's start only";
        } else {
            EXPECT_GE(device.sizesAsked(), static_cast<std::int64_t>(rows.size()))
                << c.name << ": without reports every status row asks again";
        }
    }
}

TEST(ScreenSizeTest, AfterAResizeIsNotedTheNextStatusRowFitsTheNewWidth) {
    struct Case {
        const char* name;
        // Well inside the search: the three questions take a few polls, the search 153.
        std::function<void(ScriptedDevice&)> narrow;
    };
    const Case cases[] = {
        {"a resize",
         [](ScriptedDevice& device) {
             device.ResizeAtPoll(60, {30, 60});
         }},
        {"a job continued in a window resized while it was stopped",
         [](ScriptedDevice& device) {
             device.ContinueAtPoll(60, {30, 60});
         }},
    };
    for (const Case& c : cases) {
        ScriptedDevice device({"t", "e", "f", "n", "n"});
        device.Resize({30, 120});
        c.narrow(device);
        ProgramState state;
        WatchOptions options;
        options.controls = true;
        ASSERT_EQ(RunFlow(device, state, options), 0) << c.name;
        const std::string& out = device.output();
        const std::size_t resized = out.find(ScriptedDevice::RESIZE_MARK);
        ASSERT_NE(resized, std::string::npos) << c.name << ": the search ended before it";
        const std::vector<std::string> before = StatusRows(out.substr(0, resized));
        const std::vector<std::string> after = StatusRows(out.substr(resized));
        ASSERT_FALSE(before.empty()) << c.name << ": it came before the search";
        ASSERT_FALSE(after.empty()) << c.name << ": no status row after it";
        // 120 columns leave 119 for the row, which holds every field; 60 leave 59.
        for (const std::string& row : before) {
            EXPECT_GT(row.size(), 59u) << c.name << ", before: " << row;
        }
        EXPECT_LE(after.front().size(), 59u) << c.name << ", the next row: " << after.front();
        for (const std::string& row : after) {
            EXPECT_LE(row.size(), 59u) << c.name << ", after: " << row;
        }
        EXPECT_EQ(device.sizesAsked(), 2) << c.name << ": at the run's start, and once after it";
    }
}

TEST(ScreenSizeTest, AWindowTooSmallMidSearchHoldsItUntilItGrowsAgain) {
    // z is typed while the window is too small, and dropped.
    ScriptedDevice device({"t", "e", "f", "z", "n", "n"});
    device.ResizeAtPoll(60, {20, 40});
    // The next poll is the hold's, once it has waited for input.
    device.ResizeAtPoll(61, {30, 80});
    ProgramState state;
    WatchOptions options;
    options.controls = true;
    ASSERT_EQ(RunFlow(device, state, options), 0) << "the hold never saw the window grow";
    EXPECT_EQ(device.keysLeft(), 0u);
    EXPECT_EQ(state.result, RESULT_SOLVED);
    const std::string& out = device.output();
    const std::size_t resized = out.find(ScriptedDevice::RESIZE_MARK);
    ASSERT_NE(resized, std::string::npos);
    EXPECT_EQ(Count(out.substr(resized), "Needs 23x48 (rows x cols), has 20x40."), 1u)
        << "the hold says once what the window needs";
    const std::vector<std::string> rows = StatusRows(out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().rfind("placements 98 ", 0), 0u) << rows.back();
    EXPECT_EQ(device.sizesAsked(), 3) << "at the start, after the shrink and after the growth";
}

}  // namespace
