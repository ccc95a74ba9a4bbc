/*
 * Pins down how the scripted terminal behaves, so that tests of interactive code can rely on its
 * keys, polls, output marks and counters. Keys become pending when typed directly, when a wait
 * releases the next scripted one, or at a scheduled moment such as a written text, a read key or a
 * numbered poll. A poll then consumes what is pending, so the order of writes, waits and polls
 * decides what each test sees. Pauses and resizes leave marks in the same output as the writes,
 * which lets their position be checked.
 */
#include "tests/support/scripted_device.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What the polls of one wait and its drain would read: keys polled until a poll finds none.
std::string PollUntilNone(ScriptedDevice& device) {
    // A key without a character also reads as an empty string, so it ends the loop just as an
    // empty queue does. The poll that ends the loop counts too, which matters to keys scheduled by
    // poll number. One key "k" gives "k " after two polls.
    std::string read;
    for (std::string key; !(key = device.PollKey()).empty();) read += key + ' ';
    return read;
}

TEST(ScriptedDeviceTest, APollTakesTheOldestPendingKeyAndDropsTheRest) {
    struct Case {
        const char* name;
        std::vector<std::string> pending;
        std::string first;
    };
    // An empty string in `pending` is a key that was typed but carries no character. It still
    // takes its turn: with {"", "x"} the first poll returns "" and x is dropped, not returned in
    // its place.
    const Case cases[] = {
        {"nothing pending", {}, ""},
        {"one key", {"a"}, "a"},
        {"two keys", {"a", "b"}, "a"},
        {"a key without a character before a letter", {"", "x"}, ""},
        {"a letter before a key without a character", {"y", ""}, "y"},
    };
    for (const Case& c : cases) {
        ScriptedDevice device;
        for (const std::string& key : c.pending) device.Type(key);
        EXPECT_EQ(device.PollKey(), c.first) << c.name;
        EXPECT_EQ(device.PollKey(), "") << c.name << ": the rest was dropped";
        EXPECT_EQ(device.keysLeft(), 0u) << c.name;
    }
}

TEST(ScriptedDeviceTest, TakingKeysTakesEveryPendingKeyWithACharacterInOrder) {
    ScriptedDevice device;
    // Backspace counts as a key with a character and is kept; the two empty keys vanish from the
    // result without splitting it.
    for (const char* key : {"1", "", "2", "\b", "3"}) device.Type(key);
    EXPECT_EQ(device.TakeKeys(), (std::vector<std::string>{"1", "2", "\b", "3"}));
    EXPECT_TRUE(device.TakeKeys().empty()) << "nothing is left pending";
    EXPECT_EQ(device.keysLeft(), 0u);
    EXPECT_EQ(device.polls(), 2) << "each take is a poll";
}

TEST(ScriptedDeviceTest, ScriptedKeysComeOneAtEachWait) {
    ScriptedDevice device({"a", "b"});
    // Keys given to the constructor stay out of reach of polls until AwaitInput releases them, one
    // for each wait.
    EXPECT_EQ(device.PollKey(), "") << "nothing is pending before the first wait";
    device.AwaitInput();
    EXPECT_EQ(device.PollKey(), "a");
    EXPECT_EQ(device.PollKey(), "");
    device.AwaitInput();
    EXPECT_EQ(device.PollKey(), "b");
    // Running out of scripted keys ends the program with status 1 by an exception, so a test whose
    // code waits once too often stops instead of hanging.
    try {
        device.AwaitInput();
        ADD_FAILURE() << "a wait with no key left went on";
    } catch (const ConsoleEnded& ended) {
        EXPECT_EQ(ended.status, 1);
    }
}

TEST(ScriptedDeviceTest, KeysBecomePendingAtTheirMoment) {
    // Each case is run as schedule, poll until none, act, poll until none.
    struct Case {
        const char* name;
        std::function<void(ScriptedDevice&)> schedule;
        std::function<void(ScriptedDevice&)> act;
        std::string before;  // what polls read before the moment
        std::string after;   // and what they read after it
    };
    const Case cases[] = {
        {"a text in one write", [](ScriptedDevice& d) { d.TypeWhenWritten("prompt? ", "k"); },
         [](ScriptedDevice& d) { d.Write("the prompt? "); }, "", "k "},
        {"a text split over three writes",
         [](ScriptedDevice& d) { d.TypeWhenWritten("abcdef", "k"); },
         [](ScriptedDevice& d) {
             // The text spans all three writes and has a stray character at either end, so it must
             // be matched across write boundaries.
             d.Write("xab");
             d.Write("cd");
             EXPECT_EQ(d.PollKey(), "") << "before the text is whole";
             d.Write("efy");
         },
         "", "k "},
        {"bytes written before the key was scheduled do not count",
         [](ScriptedDevice& d) {
             d.TypeWhenWritten("a longer text", "other");  // keeps the tail of the writes
             d.Write("ab");
             d.TypeWhenWritten("abc", "k");
             d.Write("c");
         },
         [](ScriptedDevice& d) {
             // Both texts are now complete, so k and then "other" are pending. The first poll
             // takes k and drops "other", hence "k " alone; writing the two texts in the opposite
             // order would change the result.
             d.Write("abc");
             d.Write("a longer text");
         },
         "", "k "},
        {"a key after a key read", [](ScriptedDevice& d) { d.TypeAfterReading("a", "b"); },
         [](ScriptedDevice& d) {
             // b becomes pending through the read of a, so it is not among the keys which that
             // same poll drops.
             d.Type("a");
             EXPECT_EQ(d.PollKey(), "a");
         },
         "", "b "},
        {"a key after a key without a character, not after a poll that found none",
         [](ScriptedDevice& d) { d.TypeAfterReading("", "b"); },
         [](ScriptedDevice& d) {
             // The polling before this step already returned "" with nothing pending, and that
             // must not have released b. Reading this typed key does.
             d.Type("");
             EXPECT_EQ(d.PollKey(), "");
         },
         "", "b "},
        {"a key at the third poll", [](ScriptedDevice& d) { d.TypeAtPoll(3, "k"); },
         [](ScriptedDevice& d) { EXPECT_EQ(d.PollKey(), "") << "poll 2"; }, "", "k "},
    };
    // For the third-poll case the count is exact: the check of `before` is poll 1, `act` makes
    // poll 2, and the check of `after` reads k at poll 3. An extra poll in this loop would break
    // it.
    for (const Case& c : cases) {
        ScriptedDevice device;
        c.schedule(device);
        EXPECT_EQ(PollUntilNone(device), c.before) << c.name;
        c.act(device);
        EXPECT_EQ(PollUntilNone(device), c.after) << c.name;
        EXPECT_EQ(device.keysLeft(), 0u) << c.name;
    }
}

TEST(ScriptedDeviceTest, APauseStandsInTheOutputWhereItCame) {
    ScriptedDevice device;
    device.Write("before");
    device.Pause(std::chrono::milliseconds(100));
    device.Write("after");
    EXPECT_EQ(device.output(), "before" + std::string(ScriptedDevice::PAUSE_MARK) + "after");
    EXPECT_EQ(device.pauses(), 1);
    EXPECT_EQ(device.writes(), 2) << "a pause is no write";
}

TEST(ScriptedDeviceTest, AResizeOrAContinuedJobComesJustBeforeItsPoll) {
    struct Case {
        const char* name;
        std::function<void(ScriptedDevice&)> schedule;
        bool resized;
        bool repaint;
    };
    const Case cases[] = {
        {"a resize",
         [](ScriptedDevice& d) {
             d.ResizeAtPoll(2, {24, 60});
         },
         true, false},
        {"a continued job",
         [](ScriptedDevice& d) {
             d.ContinueAtPoll(2, {24, 60});
         },
         false, true},
    };
    for (const Case& c : cases) {
        ScriptedDevice device;
        c.schedule(device);
        // This is poll 1, one short of the scheduled change, so the size and the notice must still
        // be the old ones.
        device.PollKey();
        EXPECT_EQ(device.Size(), (ScreenSize{30, 80})) << c.name << ": before its poll";
        const ScreenNotice early = device.TakeScreenNotice();
        EXPECT_FALSE(early.resized || early.repaint) << c.name << ": told before its poll";
        // Writing on both sides of poll 2 shows where the mark falls: after "a" and before "b".
        device.Write("a");
        device.PollKey();
        device.Write("b");
        EXPECT_EQ(device.Size(), (ScreenSize{24, 60})) << c.name;
        const ScreenNotice notice = device.TakeScreenNotice();
        EXPECT_EQ(notice.resized, c.resized) << c.name;
        EXPECT_EQ(notice.repaint, c.repaint) << c.name;
        EXPECT_EQ(device.output(), "a" + std::string(ScriptedDevice::RESIZE_MARK) + "b") << c.name;
        // The two Size calls in this loop are the whole count; the change of size adds none.
        EXPECT_EQ(device.sizesAsked(), 2) << c.name;
        EXPECT_TRUE(device.ReportsResizes()) << c.name;
    }
}

TEST(ScriptedDeviceTest, AResizeWrittenIntoPlaceIsOneTheDeviceDoesNotReport) {
    ScriptedDevice device;
    EXPECT_TRUE(device.ReportsResizes());
    // Scheduling alone turns reporting off, before the text has been written. Code that relies on
    // notices would miss this resize, so it has to ask for the size again.
    device.ResizeWhenWritten("prompt", {10, 30});
    EXPECT_FALSE(device.ReportsResizes()) << "a resize it never tells of";
    device.Write("the prompt");
    EXPECT_EQ(device.Size(), (ScreenSize{10, 30}));
    EXPECT_FALSE(device.TakeScreenNotice().resized);
}

}  // namespace
