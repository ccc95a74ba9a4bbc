#pragma once

#include <string_view>

// How every line the program writes on the screen ends: CR LF. The terminal's output is not
// translated (no OPOST), so the program writes both itself.
inline constexpr std::string_view LINE_END = "\r\n";
