#pragma once

struct ProgramState;

// Lets the user type the puzzle cell by cell in reading order: a digit for each cell, 0 or "."
// for a blank, Backspace to step back; a digit that clashes is refused without a word and "x"
// ends the program. Every key of a burst counts, in order, so a pasted puzzle line fills the
// board as if typed, except that a refused digit of a burst leaves its cell blank and the
// cursor moves on, so that the rest of the line lands in its own cells; what follows the 81st
// cell in the burst is dropped. Returns after the 81st cell with the blank cells listed in
// reading order.
void EnterBoard(ProgramState& state);
