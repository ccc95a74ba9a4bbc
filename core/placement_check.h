#pragma once

struct ProgramState;

// Sets `conflict` to 1 when `candidate` already stands in the row `row`, the column `col`
// or their box, else 0; a candidate of 0 never clashes. The cell itself is scanned too.
void CheckPlacement(ProgramState& state);
