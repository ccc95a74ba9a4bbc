#pragma once

#include "core/search_counts.h"

struct ProgramState;
class SearchWatcher;

// Fills the listed blank cells with the first solution in list order and sets `result` to
// RESULT_SOLVED, or leaves the board as loaded and sets RESULT_UNSOLVABLE. Fast and slow mode
// watch the step-by-step search do it; extra fast, which shows nothing until the end, takes
// the exact solver's answer, the same board in milliseconds, and leaves the state as the
// search would have left it. "x" read while it runs ends the program. A `watcher` is told of
// every step of the search it watches in fast and slow mode (see SearchStepByStep).
void SolveBoard(ProgramState& state, SearchWatcher* watcher = nullptr);

// The step-by-step search: depth-first over the blank list, trying 1 to 9 in ascending order
// with a placement check each; draws twice after each placement when `speed` is fast or slow
// (pausing between the two in slow mode), polls the keyboard on every backtracking step that
// does not end the search and ends the program on "x". A `watcher` is told of each placement
// and take-back instead: it marks the drawings, holds each placement in place of the slow pause
// and reads the keys, after every placement too, and each take-back that does not end the search
// is drawn and held as well. Counts what it does into `counts`.
void SearchStepByStep(ProgramState& state, SearchCounts& counts, SearchWatcher* watcher = nullptr);
