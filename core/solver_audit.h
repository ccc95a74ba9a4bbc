#pragma once

#include <cstdint>
#include <string>

struct ProgramState;
struct SearchCounts;

// How the search's own answers to "does this value clash?" compared with CheckPlacement's.
struct PlacementAudit {
    std::int64_t compared = 0;       // values tried whose two answers were compared
    std::int64_t disagreements = 0;  // values where they differed
    std::string firstDisagreement;   // the cell, value and both answers of the first one
};

// SolveBoard as the program runs it, which also asks CheckPlacement about every value the
// search tries and records in `audit` whether its own answer was the same; for the tests.
void SolveBoardAudited(ProgramState& state, SearchCounts& counts, PlacementAudit& audit);
