#pragma once

#include <optional>

#include "core/grade/grader.h"
#include "core/puzzle_cells.h"

// A freshly made minimal puzzle with one solution, from a seed drawn at random, of `grade`
// when one is given: puzzles are made until one has it.
PuzzleCells FreshPuzzle(std::optional<Grade> grade);
