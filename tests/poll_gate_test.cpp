// Which polls ask the terminal, on a clock the test moves by hand.
#include "console/poll_gate.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The gate is given a plain function as its clock, so the time and the count of reads live outside
// the fixture, and SetUp has to reset them for each test.
std::int64_t fakeNow = 0;
std::int64_t clockReads = 0;

std::int64_t FakeClock() {
    ++clockReads;
    return fakeNow;
}

class PollGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeNow = 5'000'000'000;
        clockReads = 0;
    }

    // Polls `count` times and returns how many of them asked.
    std::int64_t Asks(std::int64_t count) {
        std::int64_t asks = 0;
        for (std::int64_t i = 0; i < count; ++i) asks += gate.ShouldAsk() ? 1 : 0;
        return asks;
    }

    PollGate gate{FakeClock};
};

constexpr std::int64_t CLOCK_PERIOD = PollGate::POLLS_PER_CLOCK_READ;

TEST_F(PollGateTest, TheFirstPollAsksAndTheNextOnesWithinAMillisecondDoNot) {
    EXPECT_TRUE(gate.ShouldAsk());
    EXPECT_EQ(Asks(100 * CLOCK_PERIOD), 0);
}

TEST_F(PollGateTest, AfterAMillisecondAPollAsksWithinOneClockPeriod) {
    ASSERT_TRUE(gate.ShouldAsk());
    fakeNow += PollGate::ASK_INTERVAL_NS;
    std::int64_t polls = 0;
    // At most CLOCK_PERIOD - 1 polls may answer no, so the one that asks is at the latest the
    // CLOCK_PERIOD-th after the clock moved.
    while (!gate.ShouldAsk()) {
        ++polls;
        ASSERT_LT(polls, CLOCK_PERIOD) << "no poll asked a full clock period after the millisecond";
    }
    EXPECT_EQ(Asks(10 * CLOCK_PERIOD), 0) << "the question just asked starts a new millisecond";
}

TEST_F(PollGateTest, LessThanAMillisecondNeverAsks) {
    ASSERT_TRUE(gate.ShouldAsk());
    fakeNow += PollGate::ASK_INTERVAL_NS - 1;
    EXPECT_EQ(Asks(10 * CLOCK_PERIOD), 0);
}

TEST_F(PollGateTest, ManyPollsReadTheClockOncePerPeriod) {
    ASSERT_TRUE(gate.ShouldAsk());
    const std::int64_t before = clockReads;
    Asks(50 * CLOCK_PERIOD);
    EXPECT_EQ(clockReads - before, 50);
}

// The clock stands still throughout, so only the note can make a poll ask. The three polls before
// each note take the gate past its last question, and the long run after it shows that one note
// gives one question.
TEST_F(PollGateTest, WritingPausingOrWaitingMakesOnlyTheNextPollAsk) {
    struct Case {
        const char* name;
        void (PollGate::*note)();
    };
    const Case cases[] = {{"activity", &PollGate::NoteActivity},
                          {"input found", &PollGate::NoteInputFound}};
    ASSERT_TRUE(gate.ShouldAsk());
    for (const Case& c : cases) {
        Asks(3);
        (gate.*c.note)();
        EXPECT_TRUE(gate.ShouldAsk()) << c.name;
        EXPECT_EQ(Asks(10 * CLOCK_PERIOD), 0) << c.name;
    }
}

// The note arrives with one poll of the period left. The time has not moved, so a gate that went
// by the clock alone would answer no here.
TEST_F(PollGateTest, ANoteAtTheEndOfAClockPeriodStillAsksAtOnce) {
    ASSERT_TRUE(gate.ShouldAsk());
    Asks(CLOCK_PERIOD - 1);
    gate.NoteActivity();
    EXPECT_TRUE(gate.ShouldAsk());
}

}  // namespace
