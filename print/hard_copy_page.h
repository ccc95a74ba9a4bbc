#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/board.h"

inline constexpr std::string_view HARD_COPY_DOC_NAME = "job1";
inline constexpr std::string_view HARD_COPY_DATATYPE = "text";
inline constexpr std::string_view HARD_COPY_TITLE = " *** Cellarithmics ***";
inline constexpr std::string_view HARD_COPY_SUBTITLE = " Solved by backtracking";
inline constexpr std::string_view HARD_COPY_RULE = "    -------------";
inline constexpr std::string_view HARD_COPY_ROW_PREFIX = "    |";

// The lines above the grid: the title, the second title line, a blank line and the top rule.
inline constexpr std::array<std::string_view, 4> HARD_COPY_HEAD = {
    HARD_COPY_TITLE, HARD_COPY_SUBTITLE, " ", HARD_COPY_RULE};

// The page has this many lines.
inline constexpr std::size_t HARD_COPY_LINES = 16;

// The whole page of a solved board, line by line, without line ends: the head, then each row's
// line (the prefix and the row's digits, with a bar after columns 3, 6 and 9), with a rule
// after rows 3, 6 and 9.
std::array<std::string, HARD_COPY_LINES> HardCopyPage(const Board& board);
