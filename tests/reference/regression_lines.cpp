/*
 * Converts between lines of text and boards with their answers. RegressionCells checks and
 * normalises the 81 cells, and ParseRegressionLine builds on it but takes only a line already in
 * the written form. RegressionLineOf goes the other way and has the reference counter work out the
 * answer.
 */
#include "tests/reference/regression_lines.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

#include "tests/reference/reference_counter.h"

namespace {

bool IsSolutionText(const std::string& text) {
    if (text == "none") return true;
    if (text.size() != 81) return false;
    for (const char digit : text) {
        if (digit < '1' || digit > '9') return false;
    }
    return true;
}

}  // namespace

bool IsRegressionComment(std::string_view line) {
    // A carriage return counts as blank, so an empty line ending in CR LF is passed over too.
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

std::optional<std::string> RegressionCells(std::string_view line) {
    if (line.size() < 81) return std::nullopt;
    std::string cells(line.substr(0, 81));
    for (char& cell : cells) {
        if (cell == '0') cell = '.';
        if (cell != '.' && (cell < '1' || cell > '9')) return std::nullopt;
    }
    // The cells end the board: a line that goes on goes on after a space.
    if (line.size() > 81 && line[81] != ' ' && line[81] != '\t') return std::nullopt;
    return cells;
}

std::optional<RegressionCase> ParseRegressionLine(std::string_view line) {
    const std::optional<std::string> cells = RegressionCells(line);
    // RegressionCells turns '0' into '.', so a line that writes a blank as '0' differs from its
    // result and is refused here.
    if (!cells || line.substr(0, 81) != *cells) return std::nullopt;
    RegressionCase parsed{*cells, "", ""};
    std::istringstream rest{std::string(line.substr(81))};
    std::string extra;
    // Exactly two words must follow the cells; a third makes the line invalid.
    if (!(rest >> parsed.solution >> parsed.count) || (rest >> extra)) return std::nullopt;
    if (!IsSolutionText(parsed.solution)) return std::nullopt;
    const bool none = parsed.solution == "none";
    // Both words say "none" or neither does.
    if (none != (parsed.count == "none")) return std::nullopt;
    if (!none && parsed.count != "one" && parsed.count != "several") return std::nullopt;
    return parsed;
}

std::string RegressionLineOf(const std::string& cells) {
    ReferenceGrid board{};
    for (std::size_t cell = 0; cell < board.size() && cell < cells.size(); ++cell) {
        const char digit = cells[cell];
        if (digit >= '1' && digit <= '9') board[cell] = static_cast<std::uint8_t>(digit - '0');
    }
    const AllowedDigits allowed = AllowedOf(board);
    const std::optional<ReferenceGrid> first = FirstSolution(allowed);
    if (!first) return cells + " none none";
    std::string line = cells + ' ';
    for (const std::uint8_t digit : *first) line += static_cast<char>('0' + digit);
    // A limit of 2 is enough to tell one solution from several, without counting them all.
    line += CountSolutions(allowed, 2) == 1 ? " one" : " several";
    return line;
}
