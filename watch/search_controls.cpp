#include "watch/search_controls.h"

#include <string>

#include "console/console.h"
#include "console/status_row.h"
#include "core/program_state.h"
#include "watch/status_fields.h"

SearchControls::SearchControls(ProgramState& state)
    : state_(state),
      steers_(state.controls == 1 && state.speed > SPEED_EXTRA_FAST),
      paceStep_(state.speed == SPEED_SLOW ? SLOW_PACE_STEP : 0),
      runningSince_(Clock::now()) {}

std::chrono::nanoseconds SearchControls::Elapsed() {
    std::chrono::nanoseconds time = ranBefore_;
    if (!paused_) time += Clock::now() - runningSince_;
    state_.search.time = time;
    return time;
}

void SearchControls::ShowStatus() {
    SearchProgress progress = ListedProgress(state_);
    if (counts_ != nullptr) progress.counts = *counts_;
    progress.time = Elapsed();
    progress.paused = paused_;
    progress.pace = PACE_LADDER[paceStep_];
    WriteStatusRow(SearchStatusFields(progress));
}

void SearchControls::Started(const SearchCounts& counts) {
    counts_ = &counts;
    paused_ = false;
    stepping_ = false;
    ranBefore_ = {};
    runningSince_ = Clock::now();
}

void SearchControls::Placing() { ShowStatus(); }

void SearchControls::Finished() {
    Elapsed();
    counts_ = nullptr;
}

void SearchControls::HoldPlacement() {
    const std::chrono::milliseconds pace = PACE_LADDER[paceStep_];
    if (pace.count() > 0) PauseUnlessKey(pace);
}

void SearchControls::Placed() {
    if (stepping_) {
        stepping_ = false;
        Pause();
        return;
    }
    Act(PollKey());
}

void SearchControls::TookBack() { Act(PollKey()); }

bool SearchControls::ChangePace(const std::string& key) {
    if (key == "+" && paceStep_ > 0) {
        --paceStep_;
    } else if (key == "-" && paceStep_ + 1 < PACE_LADDER.size()) {
        ++paceStep_;
    } else {
        return false;
    }
    ShowStatus();
    return true;
}

void SearchControls::Act(const std::string& key) {
    if (key == "x") EndProgram();
    if (key == " ") {
        Pause();
        return;
    }
    // Shown at once: at a long pace the next drawing may be a second away.
    if (ChangePace(key)) FlushOutput();
}

void SearchControls::Pause() {
    ranBefore_ = Elapsed();
    paused_ = true;
    ShowStatus();
    for (;;) {
        const std::string key = WaitForKey();
        if (key == "x") EndProgram();
        if (key == " " || key == "n") {
            stepping_ = key == "n";
            paused_ = false;
            runningSince_ = Clock::now();
            // One step pauses again at once; its row is written then.
            if (!stepping_) {
                ShowStatus();
                FlushOutput();
            }
            return;
        }
        ChangePace(key);
    }
}
