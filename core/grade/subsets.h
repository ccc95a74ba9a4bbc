#pragma once

#include "core/grade/candidate_state.h"

// Naked and hidden subsets of two, three or four (pairs, triples and quads) in rows, columns
// and boxes. Each sweep removes all it finds as it goes, and returns whether it removed a
// candidate.

// Naked subsets of `size` (2..4): `size` open cells of a unit whose candidates together are
// `size` digits hold those digits, which leave the unit's other cells.
bool NakedSubsets(CandidateState& state, int size);

// Hidden subsets of `size` (2..4): `size` digits whose places in a unit are together `size`
// cells fill those cells, which lose every other candidate.
bool HiddenSubsets(CandidateState& state, int size);
