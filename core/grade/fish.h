#pragma once

#include "core/grade/candidate_state.h"

// Basic fish of two, three or four lines: X-wing, swordfish and jellyfish. Each sweep removes
// all it finds as it goes, and returns whether it removed a candidate.

// Fish of `size` (2..4), rows to columns and then columns to rows: when a digit's candidates
// in `size` rows (the base) all lie in `size` columns (the cover), the digit goes once in each
// of those columns within the base rows, so it leaves the cover columns' other cells; and the
// same with columns as the base and rows as the cover.
bool Fish(CandidateState& state, int size);
