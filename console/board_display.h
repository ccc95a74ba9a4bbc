#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/board.h"

struct ProgramState;

// The colours of the run's screens: bright yellow text on blue; with --controls the given
// digits stand in bright white on the same blue.
inline constexpr std::int32_t TEXT_COLOUR = 14;
inline constexpr std::int32_t BACKGROUND_COLOUR = 1;
inline constexpr std::int32_t GIVEN_COLOUR = 15;

// The marks of a watched search: its working cell in reverse video, blue on bright yellow; a
// cell it emptied on its way back in yellow on red, the last one on bright red.
inline constexpr std::int32_t TAKEN_BACK_BACKGROUND = 4;
inline constexpr std::int32_t LAST_TAKEN_BACK_BACKGROUND = 12;

// What a watched search marks on the board it draws: the cell of its last step, a placement or
// a take-back, and the cells it has emptied since its last placement.
struct BoardMarks {
    CellCode working = 0;  // 0: none
    bool workingTakenBack = false;
    std::array<bool, 100> takenBack{};  // by cell code
};

// The words of the second title line, under the title of the board and of the help screen.
inline constexpr std::string_view SUBTITLE_TEXT = "Watch the search solve";

// Repaints the title block and the board on screen rows 1 to 16 in one write, and leaves the
// output position at row 17, column 1. With --controls the digits of cells that are not in the
// blank list, the givens, are drawn in GIVEN_COLOUR and the colours are TEXT_COLOUR again
// afterwards. `marks` colour the cells of a watched search.
void DrawBoard(const ProgramState& state, const BoardMarks& marks = {});
