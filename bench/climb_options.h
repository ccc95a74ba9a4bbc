#pragma once

// The command line of the climb tool.

#include <cstdint>
#include <string>

#include "climb_cost.h"

struct ClimbOptions {
    std::uint64_t seed = 1;
    std::int64_t starts = -1;  // -1 until given: see ParseClimbOptions; 0 for no limit
    std::int64_t steps = 1000;
    double seconds = 0;  // 0 for no limit of time
    ClimbObjective objective = ClimbObjective::TIME;
    std::string out;  // a file to append the worst boards to; empty for stdout
    std::int64_t top = 10;
    std::string from;  // a file of boards to start from instead of random ones
    std::int32_t jobs = 1;
    double temperature = 0.1;
    bool seeded = false;      // starts made from the --from boards by SeededStart, not them
    std::int64_t elite = 16;  // the costliest boards so far that a start may go on from
    std::int32_t repeats = 3;
    bool help = false;
};

// What the tool's --help prints.
extern const char* const CLIMB_USAGE;

// Reads the options of argv; false, with `error` telling the mistake, on an unknown option, a
// missing or malformed value or an argument that is no option. Without --starts, a climb from
// --from starts once from each of its boards, one with --seconds starts until the time is spent,
// and any other starts 16 times.
bool ParseClimbOptions(int argc, char** argv, ClimbOptions& options, std::string& error);
