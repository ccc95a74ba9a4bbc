/*
 * Composes the status row as a list of fields, each with its text and a rank for how long it holds
 * its place when the row is narrow; fitting them to the screen is left to whoever writes the row.
 * The rows for a running search and for a finished one share the helpers for counts and filled
 * cells, and the hard copy row extends the finished one. ListedProgress counts the cells from the
 * state's board, while a running search's caller passes in the values of the frame it shows.
 */
#include "watch/status_fields.h"

#include <cstddef>

#include "core/program_state.h"
#include "watch/print_outcome_text.h"
#include "watch/reasons.h"

namespace {

// How firmly each field holds its place when the row is narrow: a higher one gives way later.
constexpr std::int32_t KEEP_KEYS = 1;
constexpr std::int32_t KEEP_PACE = 2;
constexpr std::int32_t KEEP_TIME = 3;
constexpr std::int32_t KEEP_FILLED = 4;
constexpr std::int32_t KEEP_COUNTS = 5;
// Shared by "paused" and "back N", which both tell that the row is not simply following the
// search.
constexpr std::int32_t KEEP_PAUSED = 6;
constexpr std::int32_t KEEP_REASON = 7;
// Ranks above the reason, so on an unsolvable board the hard copy's outcome outlasts the dead end.
constexpr std::int32_t KEEP_HARD_COPY = 8;

constexpr char EVERY_BRANCH_FAILS[] = "every branch fails";

// For a field with one wording; the key fields are built by hand because they also carry a shorter
// one.
StatusField Field(std::string text, std::int32_t keep) { return {{std::move(text)}, keep}; }

void AddCounts(std::vector<StatusField>& fields, const SearchCounts& counts) {
    fields.push_back(Field("placements " + std::to_string(counts.placements), KEEP_COUNTS));
    fields.push_back(Field("backtracks " + std::to_string(counts.backtracks), KEEP_COUNTS));
}

StatusField Filled(std::int32_t filled, std::int32_t blanks) {
    return Field("filled " + std::to_string(filled) + "/" + std::to_string(blanks), KEEP_FILLED);
}

}  // namespace

std::string TimeText(std::chrono::nanoseconds time) {
    using std::chrono::duration_cast;
    const auto ms = duration_cast<std::chrono::milliseconds>(time).count();
    if (ms < 1000) return std::to_string(ms) + " ms";
    // Every form cuts what it does not show, as a stopwatch does: a time under 100 s reads at
    // most "99.9 s", and never as the "100.0 s" that rounding would make of it.
    if (ms < 100000) {
        // Whole tenths by integer division: 12345 ms gives 123 and reads "12.3 s", and 99999 ms
        // gives 999 and reads "99.9 s".
        const auto tenths = ms / 100;
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
    }
    return std::to_string(ms / 1000) + " s";
}

std::string PaceText(std::chrono::milliseconds pace) {
    // Zero is taken first, since it also divides evenly by 1000 and would read "pace 0 s".
    if (pace.count() == 0) return "pace none";
    if (pace.count() % 1000 == 0) return "pace " + std::to_string(pace.count() / 1000) + " s";
    return "pace " + std::to_string(pace.count()) + " ms";
}

std::vector<StatusField> SearchStatusFields(const SearchProgress& progress) {
    std::vector<StatusField> fields;
    AddCounts(fields, progress.counts);
    fields.push_back(Filled(progress.filled, progress.blanks));
    fields.push_back(Field(TimeText(progress.time), KEEP_TIME));
    if (progress.paused) fields.push_back(Field("paused", KEEP_PAUSED));
    // Independent of "paused": after space goes on from an earlier step, the later ones are shown
    // again while running, and the number counts down to 0.
    if (progress.back > 0)
        fields.push_back(Field("back " + std::to_string(progress.back), KEEP_PAUSED));
    // The reason is left empty when the panel already shows it, and then no field is added.
    if (progress.paused && !progress.reason.empty()) {
        fields.push_back(Field(progress.reason, KEEP_REASON));
    }
    fields.push_back(Field(PaceText(progress.pace), KEEP_PACE));
    // Just the wording for space depends on the pause; n and b are listed while running too,
    // though they act only when paused.
    fields.push_back({{std::string(progress.paused ? "space go on" : "space pause") +
                           "  n step  b back  + - pace  x end",
                       "space n b + - x"},
                      KEEP_KEYS});
    return fields;
}

std::vector<StatusField> ResultStatusFields(const ProgramState& state) {
    const SearchProgress progress = ListedProgress(state);
    std::vector<StatusField> fields;
    // An exact search shows its name in place of the placements and backtracks.
    if (state.search.exact) {
        fields.push_back(Field("extra fast", KEEP_COUNTS));
    } else {
        AddCounts(fields, state.search.counts);
    }
    fields.push_back(Filled(progress.filled, progress.blanks));
    fields.push_back(Field(TimeText(state.search.time), KEEP_TIME));
    if (state.result == RESULT_UNSOLVABLE) {
        // An empty answer means the givens alone show no dead end, so the failure is put down to
        // the search's branches.
        const std::string deadEnd = GivensDeadEnd(state.board);
        fields.push_back(Field(deadEnd.empty() ? EVERY_BRANCH_FAILS : deadEnd, KEEP_REASON));
    }
    return fields;
}

std::vector<StatusField> HardCopyStatusFields(const ProgramState& state,
                                              const PrintOutcome& outcome) {
    std::vector<StatusField> fields = ResultStatusFields(state);
    std::string told = PrintOutcomeText(outcome);
    // With no outcome to tell, the row stays the same as the result's.
    if (!told.empty()) fields.push_back(Field(std::move(told), KEEP_HARD_COPY));
    return fields;
}

std::vector<StatusField> EntryStatusFields(const std::string& refusal) {
    std::vector<StatusField> fields;
    if (!refusal.empty()) fields.push_back(Field(refusal, KEEP_REASON));
    fields.push_back(
        {{"1-9 a digit  0 or . a blank  Backspace back  x end", "1-9 0 . Backspace x"}, KEEP_KEYS});
    return fields;
}

SearchProgress ListedProgress(const ProgramState& state) {
    SearchProgress progress;
    for (std::int32_t entry = 0; entry < 81; ++entry) {
        const CellCode code = state.blanks[static_cast<std::size_t>(SlotOfEntry(entry))];
        // A zero code ends a list shorter than 81. Filled cells stay in the total, so 20 digits in
        // 51 listed cells read "filled 20/51".
        if (code == 0) break;
        ++progress.blanks;
        if (CellAt(state.board, code) > 0) ++progress.filled;
    }
    return progress;
}
