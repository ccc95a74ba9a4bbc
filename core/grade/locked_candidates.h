#pragma once

#include "core/grade/candidate_state.h"

// Locked candidates, the rung above the singles: where a row or column crosses a box, a digit
// that one of the two can hold only in their three shared cells is removed from the rest of the
// other. Each sweep removes all it finds as it goes, and returns whether it removed a candidate.

// Pointing: a digit whose candidates in a box all lie in one row (or column) leaves the rest of
// that row (or column).
bool Pointing(CandidateState& state);

// Claiming, or box-line reduction: a digit whose candidates in a row (or column) all lie in one
// box leaves the rest of that box.
bool Claiming(CandidateState& state);
