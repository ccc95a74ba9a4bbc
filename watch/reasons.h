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
