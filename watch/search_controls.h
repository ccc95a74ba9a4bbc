#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <string>

#include "console/board_display.h"
#include "core/search_counts.h"
#include "core/search_watcher.h"
#include "core/slow_pause.h"
#include "watch/frame_history.h"
#include "watch/search_frame.h"
#include "watch/search_panel.h"

struct ProgramState;

// The pauses after each step that + and - step through: from none up to a second. Fast mode
// starts at none, slow mode at SLOW_PAUSE.
inline constexpr std::array<std::chrono::milliseconds, 6> PACE_LADDER = {
    std::chrono::milliseconds(0),   std::chrono::milliseconds(10),  std::chrono::milliseconds(30),
    std::chrono::milliseconds(100), std::chrono::milliseconds(300), std::chrono::milliseconds(1000),
};
inline constexpr std::size_t SLOW_PACE_STEP = 3;
static_assert(PACE_LADDER[SLOW_PACE_STEP] == SLOW_PAUSE);

// True for the keys that steer a watched search (space, +, - and b): with --controls they
// answer no question after the search, so that keys pressed to steer it while it ends answer
// nothing.
bool SteersTheSearch(const std::string& key);

// The keys that steer a watched search with --controls, its marks, its status row and the
// panel beside the board. Every key of a burst counts, in order, and x anywhere in a burst ends
// the program at once. Space pauses, waiting in poll(2), and space again goes on; n while
// paused lets exactly one placement through and pauses again; b while paused shows the
// placement before the one shown, as far back as the history keeps, and n then the next one
// again, up to the search's own; space goes on from the step shown, showing the later ones
// again at the pace until the search's own; + shortens and - lengthens the pause after each
// step along PACE_LADDER; other keys are ignored. Stepping back only shows: the search itself
// never goes back. The time the search takes leaves out the time it stood paused, and is kept
// in the state's search record as it goes. It watches only with --controls in fast and slow
// mode (Steers()).
class SearchControls final : public SearchWatcher {
public:
    explicit SearchControls(ProgramState& state);

    // True with --controls in fast and slow mode: then the search is given this watcher.
    bool Steers() const { return steers_; }

    void Started(const SearchCounts& counts) override;
    // Keeps the placement as a frame to step back to, and gathers its status row and panel.
    void Placing() override;
    // Marks the emptied cell, and gathers the status row and panel.
    void TakingBack() override;
    BoardMarks Marks() const override;
    // The pause after a step's first drawing, at the pace chosen; a key cuts it short.
    void HoldStep() override;
    // Reads the keys after a placement's drawings; a placement let through by n pauses again.
    void Placed() override;
    // Reads the keys after a take-back's drawing.
    void TookBack() override;
    // Notes the time the search took in the state's record.
    void Finished() override;

private:
    using Clock = std::chrono::steady_clock;

    // The search as it stands now, as a frame of `step`.
    SearchFrame FrameNow(SearchStep step);
    // Acts on the keys typed since the last look, waiting while paused, until the search is to
    // go on.
    void Steer();
    // Adds the keys pending to those not acted on yet; x among them ends the program.
    void TakeKeys();
    // The next key not acted on yet, waiting for one when there is none.
    std::string NextKey();
    // Acts on a key while paused; false when the search is to take one step.
    bool ActPaused(const std::string& key);
    // Acts on a key while the search runs.
    void ActRunning(const std::string& key);
    void Pause();
    void GoOn();
    // Steps along the pace ladder for + and -, and shows the new pace; false for other keys
    // and at either end of the ladder.
    bool ChangePace(const std::string& key);
    // The frame the watch shows, `back_` placements before the search's own.
    const SearchFrame& Shown() const;
    // Whether a frame before the one shown is kept.
    bool CanGoBack() const;
    // Gathers the status row for the frame shown.
    void ShowStatus();
    // Draws the frame shown whole: its status row, panel and board.
    void ShowFrame();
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
    std::deque<std::string> keys_;       // typed and not acted on yet, in order
    SearchFrame now_;                    // the search's own last step
    std::array<bool, 100> takenBack_{};  // cells emptied since the last placement
    FrameHistory history_;               // the placements, the newest last
    std::size_t back_ = 0;               // placements the watch shows before the search's own
    ShownPanel panel_;                   // the panel as last written
};
