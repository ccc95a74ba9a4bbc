#pragma once

#include <string_view>

struct ProgramState;

// The words of the second title line, under the title of the board and of the help screen.
inline constexpr std::string_view SUBTITLE_TEXT = "Watch the search solve";

// Repaints the title block and the board on screen rows 1 to 16 in one write, and leaves the
// output position at row 17, column 1.
void DrawBoard(ProgramState& state);
