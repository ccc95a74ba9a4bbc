#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The terminal's escape sequences that the console layer writes, each in one place.

inline constexpr std::string_view CLEAR_SCREEN = "\x1b[2J";   // blanks it in the current colours
inline constexpr std::string_view CURSOR_HOME = "\x1b[H";     // row 1, column 1
inline constexpr std::string_view CLEAR_ROW_END = "\x1b[K";   // from the position on
inline constexpr std::string_view CLEAR_BELOW = "\x1b[J";     // the screen from the position on
inline constexpr std::string_view RESET_COLOURS = "\x1b[0m";  // the terminal's own colours
inline constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";
inline constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";

// Moves the output position to the 1-based `row` and `column`: ESC[row;columnH.
inline std::string CursorMove(std::int32_t row, std::int32_t column) {
    return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

// Text from now on in `foreground` on `background`, SGR numbers such as 93 and 44: ESC[93;44m.
inline std::string ColourChange(std::int32_t foreground, std::int32_t background) {
    return "\x1b[" + std::to_string(foreground) + ';' + std::to_string(background) + 'm';
}
