#pragma once

struct ProgramState;

// Lets the user type the puzzle cell by cell in reading order: a digit for each cell, 0 for a
// blank, Backspace to step back; a digit that clashes is refused without a word and "x" ends
// the program. Returns after the 81st cell with the blank cells listed in reading order.
void EnterBoard(ProgramState& state);
