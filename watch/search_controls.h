#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <string>

#include "core/search_counts.h"
#include "core/search_watcher.h"
#include "core/slow_pause.h"

struct ProgramState;

// The pauses after each placement that + and - step through: from none up to a second. Fast
// mode starts at none, slow mode at SLOW_PAUSE.
inline constexpr std::array<std::chrono::milliseconds, 6> PACE_LADDER = {
    std::chrono::milliseconds(0),   std::chrono::milliseconds(10),  std::chrono::milliseconds(30),
    std::chrono::milliseconds(100), std::chrono::milliseconds(300), std::chrono::milliseconds(1000),
};
inline constexpr std::size_t SLOW_PACE_STEP = 3;
static_assert(PACE_LADDER[SLOW_PACE_STEP] == SLOW_PAUSE);

// The keys that steer a watched search with --controls, and the status row that shows how far
// it has got. Space pauses, waiting in poll(2), and space again goes on; n while paused lets
// exactly one placement through and pauses again; + shortens and - lengthens the pause after
// each placement along PACE_LADDER; x ends the program at once; other keys are ignored. The
// time the search takes leaves out the time it stood paused, and is kept in the state's
// search record as it goes. It watches only with --controls in fast and slow mode (Steers()).
class SearchControls final : public SearchWatcher {
public:
    explicit SearchControls(ProgramState& state);

    // True with --controls in fast and slow mode: then the search is given this watcher.
    bool Steers() const { return steers_; }

    void Started(const SearchCounts& counts) override;
    // Gathers the status row for the drawing about to be made.
    void Placing() override;
    // The pause after a placement's first drawing, at the pace chosen; a key cuts it short.
    void HoldPlacement() override;
    // Reads a key after a placement's drawings; a placement let through by n pauses again.
    void Placed() override;
    // Reads a key on a backtracking step.
    void TookBack() override;
    // Notes the time the search took in the state's record.
    void Finished() override;

private:
    using Clock = std::chrono::steady_clock;

    // Gathers the status row as the search stands.
    void ShowStatus();
    // Acts on one key; a pause waits here until the search goes on.
    void Act(const std::string& key);
    // Stands paused, without using the processor, until space or n.
    void Pause();
    // Steps along the pace ladder for + and -, and shows the new pace; false for other keys
    // and at either end of the ladder.
    bool ChangePace(const std::string& key);
    // The time run so far, pauses left out, noted in the state's record.
    std::chrono::nanoseconds Elapsed();

    ProgramState& state_;
    const SearchCounts* counts_ = nullptr;  // the search's, from Started to Finished
    bool steers_ = false;
    bool paused_ = false;
    bool stepping_ = false;  // n let one placement through; pause again after it
    std::size_t paceStep_ = 0;
    Clock::time_point runningSince_;
    std::chrono::nanoseconds ranBefore_{};
};
