#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_state.h"
#include "tests/support/run_flow.h"
#include "tests/support/scripted_device.h"
#include "tests/support/using_device.h"

// Fills the board from 81 digits in reading order and lists its blank cells, as a loader does;
// the test fails when `digits` is not 81 cells.
void LoadBoard(ProgramState& state, std::string_view digits);

// The 81 digits of the board in reading order.
std::string BoardDigits(const ProgramState& state);

// The codes in the blank list from FIRST_SLOT up to its end mark, in slot order.
std::string ListedCodes(const ProgramState& state);

// How many times `piece` stands in `text`, without overlaps.
std::size_t Count(const std::string& text, const std::string& piece);

// A puzzle made and solved by an independent generator, with its only solution and the
// generator's own rating of it ("simple", "easy", "intermediate" or "expert").
struct GeneratedPuzzle {
    std::string puzzle;
    std::string solution;
    std::string rating;
};

// How GoogleTest shows a generated puzzle in its list of tests and its failures: the puzzle's
// 81 characters, where it would otherwise dump the bytes of the record.
void PrintTo(const GeneratedPuzzle& entry, std::ostream* out);

// The puzzles of data/generated.txt, in file order.
std::vector<GeneratedPuzzle> ReadGeneratedPuzzles();
