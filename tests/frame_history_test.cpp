// The frames a watcher steps back through: newest first, and no more than the ring holds.
#include "watch/frame_history.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

// Numbers the frame through counts.placements, so that a test can tell which frame Back hands out.
// The time is left as it starts, which a later test expects to be zero.
SearchFrame FrameNumber(std::int64_t number) {
    SearchFrame frame;
    frame.counts.placements = number;
    return frame;
}

TEST(FrameHistoryTest, StepsBackFromTheNewestFrame) {
    FrameHistory history;
    for (std::int64_t number = 1; number <= 5; ++number) history.Add(FrameNumber(number));
    ASSERT_EQ(history.Size(), 5U);
    // Back counts from the newest: of frames 1 to 5, Back(0) is 5 and Back(4) is 1.
    for (std::size_t back = 0; back < 5; ++back) {
        EXPECT_EQ(history.Back(back).counts.placements, static_cast<std::int64_t>(5 - back))
            << "back " << back;
    }
    // After a Clear, Back(0) must be the frame added since, not one of the five before it.
    history.Clear();
    EXPECT_EQ(history.Size(), 0U);
    history.Add(FrameNumber(9));
    EXPECT_EQ(history.Back(0).counts.placements, 9);
}

TEST(FrameHistoryTest, TheNewestFrameIsChangedInPlaceWhereverItStandsInTheRing) {
    FrameHistory history;
    const auto capacity = static_cast<std::int64_t>(FrameHistory::CAPACITY);
    // The newest at the ring's first slot, at its last, and at its first again once it is full.
    for (const std::int64_t added : {std::int64_t{1}, capacity, capacity + 1}) {
        history.Clear();
        for (std::int64_t number = 1; number <= added; ++number) history.Add(FrameNumber(number));
        // Only the time is written, through what Newest returns. Back(0) must then show both the
        // new time and the old number, so the stored frame itself was changed and not a copy.
        history.Newest().time = std::chrono::nanoseconds(added);
        EXPECT_EQ(history.Back(0).counts.placements, added) << added << " added";
        EXPECT_EQ(history.Back(0).time.count(), added) << added << " added";
        if (added > 1) {
            EXPECT_EQ(history.Back(1).time.count(), 0) << "the one before, " << added << " added";
        }
    }
}

TEST(FrameHistoryTest, AFullRingKeepsTheNewestFramesInItsFixedRoom) {
    FrameHistory history;
    const auto capacity = static_cast<std::int64_t>(FrameHistory::CAPACITY);
    // Goes round the ring more than once. With a capacity of 100, 317 frames would go in and
    // numbers 218 to 317 would stay.
    const std::int64_t added = 3 * capacity + 17;
    for (std::int64_t number = 1; number <= added; ++number) history.Add(FrameNumber(number));
    ASSERT_EQ(history.Size(), FrameHistory::CAPACITY);
    EXPECT_EQ(history.Back(0).counts.placements, added);
    EXPECT_EQ(history.Back(FrameHistory::CAPACITY - 1).counts.placements, added - capacity + 1)
        << "the oldest kept";
}

}  // namespace
