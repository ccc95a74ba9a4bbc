#pragma once

#include <cstdint>
#include <string>

#include "core/board.h"

// Where a digit that clashes at row `row`, column `col` already stands, the way a person would
// look: "row 1", else "column 3", else "box 2" (boxes 1 to 9 in reading order); empty when
// `digit` stands in none of them. The cell itself is not looked at.
std::string ClashPlace(const Board& board, std::int32_t row, std::int32_t col, std::int32_t digit);

// Why the givens of `board` (0 blank, 1 to 9 a digit) already leave no solution, when they show
// it by themselves: the first blank cell in reading order that no digit fits ("row 1, column
// 9: no digit fits"), else the first row, then column, then box in which a digit it lacks has
// no cell left ("row 3: no place left for 5"). Empty when the givens show neither.
std::string GivensDeadEnd(const Board& board);

// A cell as the watch names it: "row 3, column 7".
std::string CellName(CellCode code);

// Why the search holds the digit it placed at `code` of `board` rather than a smaller one: each
// smaller digit with the unit that already holds it, or "failed" for one that fits but was
// tried before and led to no solution: "row 1, column 1 = 4: 1 in row 1, 2 in column 1, 3
// failed"; "row 1, column 1 = 1: the smallest digit" when there is none smaller. The cells after
// `code` in the search's order are blank then, as the search left them.

std::string PlacementReason(const Board& board, CellCode code);

// Why the search emptied `emptied` and went back to `backTo`: "row 3, column 7: no digit left,
// back to row 3, column 5".
std::string TakeBackReason(CellCode emptied, CellCode backTo);
