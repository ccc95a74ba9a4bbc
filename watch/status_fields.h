#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "console/status_row.h"
#include "core/print_outcome.h"
#include "core/search_counts.h"

struct ProgramState;

// How far a watched search has got, as its status row shows it.
struct SearchProgress {
    SearchCounts counts;
    std::int32_t filled = 0;  // listed cells that hold a digit
    std::int32_t blanks = 0;  // listed cells
    std::chrono::nanoseconds time{};
    bool paused = false;
    std::chrono::milliseconds pace{};  // the pause after each placement
    std::int64_t back = 0;             // placements the watch has stepped back; 0 at the search
    std::string reason;                // while paused: why the shown step was made
};

// A time as the status row gives it: "412 ms" under a second, "12.3 s" under 100 s, else
// whole seconds; each form cuts what it does not show, so a form never shows more than the time.
std::string TimeText(std::chrono::nanoseconds time);

// A pause after each placement: "pace none", "pace 30 ms", "pace 1 s".
std::string PaceText(std::chrono::milliseconds pace);

// The status row while the search runs: "placements N", "backtracks N", "filled F/T", the
// time, "paused" while paused, "back N" while the watch shows a step before the search's own,
// the reason for the step shown while paused, the pace and the keys. While paused the reason
// gives way last, and is cut if it does not fit.
std::vector<StatusField> SearchStatusFields(const SearchProgress& progress);

// The status row once the search is over: its final counts (or that extra fast answered), the
// cells filled and the time; for an unsolvable board also why: the place where the givens
// already leave no digit, else that every branch fails.
std::vector<StatusField> ResultStatusFields(const ProgramState& state);

// The status row after a hard copy: the fields once the search is over, then what became of
// the hard copy (PrintOutcomeText), which gives way last.
std::vector<StatusField> HardCopyStatusFields(const ProgramState& state,
                                              const PrintOutcome& outcome);

// The status row of manual entry: the keys, and after a refused digit what refused it, such as
// "5 is already in row 1".
std::vector<StatusField> EntryStatusFields(const std::string& refusal);

// The listed cells of the state, and how many of them hold a digit.
SearchProgress ListedProgress(const ProgramState& state);
