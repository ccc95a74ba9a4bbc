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

// Builds the printed line of board row `row` (1..9) into `line`: the prefix, then each cell's
// digit, with a bar after columns 3, 6 and 9; every copy keeps at most 254 characters.
void BuildHardCopyRow(const Board& board, std::int32_t row, std::string& line);

// True when a rule follows board row `row`: after the last row of each band of boxes.
bool RuleFollowsRow(std::int32_t row);

// The whole page of a solved board, line by line, without line ends.
std::array<std::string, HARD_COPY_LINES> HardCopyPage(const Board& board);
