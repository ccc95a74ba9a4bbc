#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/grade/candidate_state.h"
#include "core/puzzle_cells.h"

// Candidate states made by hand for the grader's technique tests, the changes a technique made
// to one, and both as text for failure messages. Rows and columns are counted from 1 here, as
// a person names cells: r1c1 is the top left cell.

// The cell of row `row` and column `column`.
constexpr int Cell(int row, int column) { return (row - 1) * 9 + (column - 1); }

// Every cell open with all nine candidates: no technique finds anything in it.
CandidateState OpenState();

// Leaves `cell` only the digits written in `digits` ("17" for 1 and 7).
void KeepOnly(CandidateState& state, int cell, std::string_view digits);

// Removes `digit` from each of `cells`.
void Strike(CandidateState& state, const std::vector<int>& cells, int digit);

// The cells of row `row`, column `column` or box `box` (1..9, box 1 top left, in reading order),
// by their own coordinates.
std::vector<int> RowCells(int row);
std::vector<int> ColumnCells(int column);
std::vector<int> BoxCells(int box);

// `cells` without the cells of `taken`.
std::vector<int> Without(const std::vector<int>& cells, const std::vector<int>& taken);

// The cells of `first` and then those of `second`.
std::vector<int> Plus(std::vector<int> first, const std::vector<int>& second);

// The 20 cells that share a row, a column or a box with `cell`, in reading order.
std::vector<int> PeersOf(int cell);

// What changed from `before` to `after`, in reading order: "r2c5=7" for a digit placed,
// "r2c6-7" for a candidate removed, "r2c6+7" for one that came back, space-separated.
std::string Changes(const CandidateState& before, const CandidateState& after);

// Expected changes, each a cell and what Changes writes after its name ("=7", "-5").
using ChangeItems = std::vector<std::pair<int, std::string>>;

// `digits` ("12") removed from each of `cells`.
ChangeItems Removed(const std::vector<int>& cells, std::string_view digits);

// `digit` placed in `cell`.
ChangeItems Placed(int cell, int digit);

// The expected changes of all `groups` as Changes writes them: in reading order, a cell's
// digits in order.
std::string ChangeText(std::initializer_list<ChangeItems> groups);

// The state as nine lines of nine cells, each a placed digit in brackets or its candidates.
std::string StateText(const CandidateState& state);

// The board as nine lines of nine characters, '.' a blank.
std::string BoardText(const PuzzleCells& cells);
