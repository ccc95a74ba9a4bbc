#pragma once

// The lines of the exact solver's frozen regression file (tests/data/exact_regression.txt):
// the 81 cells ('.' a blank), the first solution in reading order (81 digits) or "none", and
// whether the board has no, one or several solutions:
//   ..3.1....  <81 digits>|none  none|one|several

#include <optional>
#include <string>
#include <string_view>

// One board of the file and the answer the reference counter gave for it.
struct RegressionCase {
    std::string cells;     // 81 characters, '.' a blank
    std::string solution;  // 81 digits, or "none"
    std::string count;     // "none", "one" or "several"
};

// Whether `line` is a comment ('#') or blank, which the file's readers pass over.
bool IsRegressionComment(std::string_view line);

// The board whose cells are the first 81 characters of `line` ('1'..'9' a digit, '.' or '0' a
// blank), written as the file writes it; none when the line has no such 81 cells.
std::optional<std::string> RegressionCells(std::string_view line);

// The case of a line of the file; none when the line is not one.
std::optional<RegressionCase> ParseRegressionLine(std::string_view line);

// The line of the file for the board `cells` (as RegressionCells writes it), its answer worked
// out by the reference counter.
std::string RegressionLineOf(const std::string& cells);
