#include "watch/search_controls.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/status_row.h"
#include "core/program_state.h"
#include "watch/search_panel.h"
#include "watch/status_fields.h"

bool SteersTheSearch(const std::string& key) {
    return key == " " || key == "+" || key == "-" || key == "b";
}

SearchControls::SearchControls(ProgramState& state)
    : state_(state),
      steers_(state.controls == 1 && state.speed > SPEED_EXTRA_FAST),
      paceStep_(state.speed == SPEED_SLOW ? SLOW_PACE_STEP : 0),
      runningSince_(Clock::now()) {}

std::chrono::nanoseconds SearchControls::Elapsed() {
    std::chrono::nanoseconds time = ranBefore_;
    // Showing again the steps after one stepped back to is no time of the search's.
    if (!paused_ && back_ == 0) time += Clock::now() - runningSince_;

    state_.search.time = time;
    return time;
}

void SearchControls::Started(const SearchCounts& counts) {
    counts_ = &counts;
    paused_ = false;
    stepping_ = false;
    ranBefore_ = {};
    runningSince_ = Clock::now();
    keys_.clear();
    history_.Clear();
    takenBack_ = {};
    back_ = 0;
    panel_.clear();
}

SearchFrame SearchControls::FrameNow(SearchStep step) {
    SearchFrame frame;
    for (std::int32_t index = 0; index < 81; ++index) {
        frame.cells[static_cast<std::size_t>(index)] =
            static_cast<std::uint8_t>(CellAt(state_.board, CellCodeAt(index)));
    }
    frame.working = CellCodeOf(state_.row, state_.col);
    frame.step = step;
    if (counts_ != nullptr) frame.counts = *counts_;
    frame.time = Elapsed();
    return frame;
}

void SearchControls::Placing() {
    now_ = FrameNow(SearchStep::PLACED);
    takenBack_ = {};
    history_.Add(now_);
    ShowStatus();
    WritePanel(now_, state_.blanks, panel_);
}

void SearchControls::TakingBack() {
    now_ = FrameNow(SearchStep::TAKEN_BACK);
    takenBack_[static_cast<std::size_t>(now_.working)] = true;
    ShowStatus();
    WritePanel(now_, state_.blanks, panel_);
}

BoardMarks SearchControls::Marks() const {
    BoardMarks marks;
    const SearchFrame& shown = Shown();
    marks.working = shown.working;
    marks.workingTakenBack = shown.step == SearchStep::TAKEN_BACK;
    // The cells emptied on the way back belong to the search's own step alone.
    if (back_ == 0) marks.takenBack = takenBack_;
    return marks;
}

void SearchControls::Finished() {
    Elapsed();
    counts_ = nullptr;
}

void SearchControls::HoldStep() {
    const std::chrono::milliseconds pace = PACE_LADDER[paceStep_];
    if (pace.count() > 0) PauseUnlessKey(pace);
}

void SearchControls::Placed() {
    if (stepping_) {
        stepping_ = false;
        Pause();
    }
    Steer();
}

void SearchControls::TookBack() { Steer(); }

void SearchControls::TakeKeys() {
    const std::vector<std::string> burst = PollKeys();
    if (std::find(burst.begin(), burst.end(), "x") != burst.end()) EndProgram();
    keys_.insert(keys_.end(), burst.begin(), burst.end());
}

std::string SearchControls::NextKey() {
    while (keys_.empty()) {
        const std::vector<std::string> burst = WaitForKeys();
        if (std::find(burst.begin(), burst.end(), "x") != burst.end()) EndProgram();
        keys_.insert(keys_.end(), burst.begin(), burst.end());
    }
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void SearchControls::Steer() {
    TakeKeys();
    // A step let through by n runs on to its placement; the keys typed meanwhile wait for the
    // pause after it.
    if (stepping_) return;
    for (;;) {
        if (paused_) {
            if (!ActPaused(NextKey())) return;
            continue;
        }
        if (!keys_.empty()) {
            const std::string key = std::move(keys_.front());
            keys_.pop_front();
            ActRunning(key);
            continue;
        }
        if (back_ == 0) return;
        // Going on from a step before the search's own: the later ones again, at the pace.
        --back_;
        if (back_ == 0) runningSince_ = Clock::now();
        ShowFrame();

        HoldStep();
        TakeKeys();
    }
}

bool SearchControls::ActPaused(const std::string& key) {
    if (key == " ") {
        GoOn();
        return true;
    }
    if (key == "n") {
        if (back_ > 0) {
            --back_;
            ShowFrame();
            return true;
        }
        stepping_ = true;
        paused_ = false;
        runningSince_ = Clock::now();
        return false;
    }
    if (key == "b") {
        if (CanGoBack()) {
            ++back_;
            ShowFrame();
        }
        return true;
    }
    if (ChangePace(key)) FlushOutput();
    return true;
}

void SearchControls::ActRunning(const std::string& key) {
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
    // The search's own step keeps the time shown while paused on it, after the hold at the pace,
    // so that stepping back to it shows that time again.
    if (back_ == 0) {
        now_.time = ranBefore_;
        if (now_.step == SearchStep::PLACED) history_.Newest().time = ranBefore_;
    }
    ShowStatus();
    FlushOutput();
}

void SearchControls::GoOn() {
    paused_ = false;
    runningSince_ = Clock::now();
    ShowStatus();
    FlushOutput();
}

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

const SearchFrame& SearchControls::Shown() const {
    if (back_ == 0) return now_;
    // The search's own placement is the newest frame kept; its own take-back is none.
    const std::size_t newest = now_.step == SearchStep::PLACED ? 1 : 0;
    return history_.Back(back_ - 1 + newest);
}

bool SearchControls::CanGoBack() const {
    const std::size_t newest = now_.step == SearchStep::PLACED ? 1 : 0;
    return back_ + newest < history_.Size();
}

void SearchControls::ShowStatus() {
    const SearchFrame& shown = Shown();
    SearchProgress progress = ListedProgress(state_);
    progress.filled = 0;
    for (std::int32_t entry = 0; entry < progress.blanks; ++entry) {
        const CellCode code = state_.blanks[static_cast<std::size_t>(SlotOfEntry(entry))];
        if (shown.cells[static_cast<std::size_t>(ReadingIndexOf(code))] > 0) ++progress.filled;
    }
    progress.counts = shown.counts;
    progress.time = back_ == 0 ? Elapsed() : shown.time;
    progress.paused = paused_;
    progress.pace = PACE_LADDER[paceStep_];
    progress.back = static_cast<std::int64_t>(back_);
    // The panel says why on a screen wide enough for it; else the status row does while paused.
    if (paused_ && shown.working != 0 && !PanelFits()) {
        progress.reason = StepReason(shown, state_.blanks);
    }
    WriteStatusRow(SearchStatusFields(progress));
}

void SearchControls::ShowFrame() {
    ShowStatus();
    const SearchFrame& shown = Shown();
    WritePanel(shown, state_.blanks, panel_);
    ProgramState drawn = state_;
    for (std::int32_t index = 0; index < 81; ++index) {
        CellAt(drawn.board, CellCodeAt(index)) = shown.cells[static_cast<std::size_t>(index)];
    }
    DrawBoard(drawn, Marks());
}
