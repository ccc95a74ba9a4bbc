#pragma once

#include "core/grade/candidate_state.h"

// The singles, the easiest rung: each sweep places every digit it finds as it goes, and returns
// whether it placed one.

// Naked singles: an open cell with one candidate left takes it.
bool NakedSingles(CandidateState& state);

// Hidden singles: a digit with one place left in a row, column or box goes there.
bool HiddenSingles(CandidateState& state);
