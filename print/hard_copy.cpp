#include "print/hard_copy.h"

#include "core/program_state.h"

// Printing is not built yet: the hard copy is skipped as when no printer can be opened.
void PrintHardCopy(ProgramState& /*state*/) {}
