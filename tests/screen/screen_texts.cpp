#include "tests/screen/screen_texts.h"

#include <cstddef>
#include <stdexcept>

#include "console/board_display.h"

namespace {

constexpr std::string_view SEPARATOR = "    ----------------------";

}  // namespace

std::string Trimmed(std::string_view text) {
    std::string trimmed(text);
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    return trimmed;
}

std::string BoardRowLine(std::string_view nineCells) {
    std::string line = "    |";
    for (std::size_t column = 0; column < 9; ++column) {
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
        if (boardRow % 3 == 2) rows[next++] = SEPARATOR;
    }
    return rows;
}

std::array<std::string, 28> HelpRows() {
    return {
        "     *** Cellarithmics v1.3 ***",
        "       " + std::string(SUBTITLE_TEXT),
        "",
        "   Choose (t)Test data,(m)Manual data",
        "   input or (h) for Help.",
        "",
        "   Choose (e)Extra fast,(f)Fast,(s)Slow",
        "   slow to see the changes more easily.",
        "   With test data Easy often solved in",
        "   under 1 second, eXtreme may take a",
        "   minute or two in fast mode and a very",
        "   long time in slow mode.",
        "   Extra fast solves any Sudoku in less",
        "   one second",
        "",
        "   If you have chosen to enter the data",
        "   manually then :-",
        "   Enter each number and 0 for a blank square.",
        "   Backspace to go back 1 square.",
        "   Illegal values will be ignored.",
        "",
        "   If it is not a valid Sudoku then the program",
        "   will report 'not solvable.",
        "   Hit x at any time to end the program.",
        "",
        "   After getting a solution you can make a hard copy.",
        "",
        "   Hit any key to exit Help",
    };
}
