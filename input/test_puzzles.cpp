/*
 * Keeps the built-in puzzles as text and loads the chosen one through LoadPuzzleText before
 * drawing it.
 */
#include "input/test_puzzles.h"

#include <cstddef>

#include "console/board_display.h"
#include "core/program_state.h"
#include "input/puzzle_text.h"

// The position is the difficulty, so order matters: 1 picks the Easy text, 4 the Xtreme one.
const std::array<std::string_view, 5> TestPuzzles = {
    "",
    // Easy
    "004008057002005003510070084026010370058360000000829060400700832200690705000480090",
    // Difficult
    "658000240002680095000254863090005001080020430043000000005000000000162900000030600",
    // Hard
    "200001000030094060005000300090100000000500020007029004050063040800000007000200000",
    // Xtreme
    "000170082050008000002000070005027800700504060900000000000000040269001730073900600",
};

// `difficulty` is used directly as the index, so it must be set beforehand.
void LoadTestPuzzle(ProgramState& state) {
    // Each built-in text is 81 cells, so it always loads.
    LoadPuzzleText(state, TestPuzzles[static_cast<std::size_t>(state.difficulty)]);
    DrawBoard(state);
}
