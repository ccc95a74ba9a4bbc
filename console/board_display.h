#pragma once

#include <cstdint>
#include <string_view>

struct ProgramState;

// The colours of the run's screens: bright yellow text on blue; with --controls the given
// digits stand in bright white on the same blue.
inline constexpr std::int32_t TEXT_COLOUR = 14;
inline constexpr std::int32_t BACKGROUND_COLOUR = 1;
inline constexpr std::int32_t GIVEN_COLOUR = 15;

// The words of the second title line, under the title of the board and of the help screen.
inline constexpr std::string_view SUBTITLE_TEXT = "Watch the search solve";

// Repaints the title block and the board on screen rows 1 to 16 in one write, and leaves the
// output position at row 17, column 1. With --controls the digits of cells that are not in the
// blank list, the givens, are drawn in GIVEN_COLOUR and the colours are TEXT_COLOUR again
// afterwards.
void DrawBoard(const ProgramState& state);
