/*
 * Builds the rows a test expects on the terminal, as plain strings it can compare with what the
 * screen shows. BoardFrame puts the title block first, then turns each nine cells into a line with
 * BoardRowLine, while HelpRows reads its rows from a file.
 */
#include "tests/screen/screen_texts.h"

#include <cstddef>
#include <fstream>
#include <stdexcept>

#include "console/board_display.h"

namespace {

constexpr std::string_view SEPARATOR = "    ----------------------";

}  // namespace

std::string Trimmed(std::string_view text) {
    std::string trimmed(text);
    // For a text of blanks only, or an empty one, npos + 1 wraps to 0 and everything is erased.
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    return trimmed;
}

std::string BoardRowLine(std::string_view nineCells) {
    std::string line = "    |";
    for (std::size_t column = 0; column < 9; ++column) {
        // at() throws std::out_of_range when fewer than nine cells are given.
        const char cell = nineCells.at(column);
        if (cell == '0') {
            line += "  ";
        } else if (cell == '>') {
            line += "> ";
        } else {
            line += cell;
            line += ' ';
        }
        if (column % 3 == 2) line += '|';
    }
    return line;
}

std::array<std::string, 16> BoardFrame(std::string_view cells) {
    if (cells.size() != 81) throw std::invalid_argument("a board has 81 cells");
    std::array<std::string, 16> rows;
    rows[0] = TITLE_LINE;
    rows[1] = "    " + std::string(SUBTITLE_TEXT);
    rows[2] = "";
    rows[3] = SEPARATOR;
    std::size_t next = 4;
    for (std::size_t boardRow = 0; boardRow < 9; ++boardRow) {
        rows[next++] = BoardRowLine(cells.substr(boardRow * 9, 9));
        // Three separators, nine board rows and the four rows above make exactly 16.
        if (boardRow % 3 == 2) rows[next++] = SEPARATOR;
    }
    return rows;
}

std::array<std::string, 28> HelpRows() {
    // The help screen as a person sees it, kept as a text file: rows 1 to 28, one a line.
    std::array<std::string, 28> rows;
    std::ifstream screen(HELP_SCREEN_FILE);
    for (std::string& row : rows) {
        // A missing or short file still fills every row left.
        if (!std::getline(screen, row)) row = "(" HELP_SCREEN_FILE " ends early)";
    }
    return rows;
}
