#pragma once

#include <chrono>
#include <cstdint>

// What one step-by-step search did: shown on the status row with --controls, and read by the
// benchmarks and the tests.
struct SearchCounts {
    std::int64_t placements = 0;  // digits stored in a listed cell
    std::int64_t backtracks = 0;  // cells whose values were used up
    std::int64_t checks = 0;      // values tried, one placement check each
};

// How a run's search went, for the status row that follows it.
struct SearchRecord {
    SearchCounts counts;              // the step-by-step search's; all 0 when extra fast answered
    std::chrono::nanoseconds time{};  // the time it took, pauses of the user's not counted
    bool exact = false;               // extra fast answered with the exact solver
};
