#include "console/board_display.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "console/line_end.h"
#include "core/program_state.h"

namespace {

constexpr std::string_view TITLE_LINE = "      CELLARITHMICS v1.3";
constexpr std::string_view SUBTITLE_LINE = "    Watch the search solve";
constexpr std::string_view SEPARATOR_LINE = "    ----------------------";
constexpr std::string_view ROW_START = "    |";
constexpr std::string_view BOX_BAR = "|";

static_assert(SUBTITLE_LINE.substr(4) == SUBTITLE_TEXT);

void WriteCell(std::int32_t value) {
    if (value == 0) WriteText("  ");
    if (value == CURSOR_MARK) WriteText("> ");
    if (value > 0) WriteNumber(value);
}

// Switches between the colours of a given digit and of everything else, only when they change.
class GivenColours {
public:
    void Use(bool given) {
        if (given == given_) return;
        given_ = given;
        SetTextColors(given ? GIVEN_COLOUR : TEXT_COLOUR, BACKGROUND_COLOUR);
    }

private:
    bool given_ = false;
};

// The cells in the blank list: the ones the search fills, and those entered blank so far.
std::array<bool, 100> ListedCells(const ProgramState& state) {
    std::array<bool, 100> listed{};
    for (const CellCode code : state.blanks) {
        if (code > 0 && code < 100) listed[static_cast<std::size_t>(code)] = true;
    }
    return listed;
}

}  // namespace

void DrawBoard(const ProgramState& state) {
    const bool markGivens = state.controls == 1;
    const std::array<bool, 100> listed = markGivens ? ListedCells(state) : std::array<bool, 100>{};
    GivenColours colours;
    MoveCursor(1, 1);
    for (const std::string_view line :
         {TITLE_LINE, SUBTITLE_LINE, std::string_view(), SEPARATOR_LINE}) {
        WriteText(line);
        WriteText(LINE_END);
    }
    for (std::int32_t row = 1; row <= 9; ++row) {
        WriteText(ROW_START);
        for (std::int32_t col = 1; col <= 9; ++col) {
            const CellCode code = CellCodeOf(row, col);
            const std::int32_t value = CellAt(state.board, code);
            colours.Use(markGivens && value > 0 && !listed[static_cast<std::size_t>(code)]);
            WriteCell(value);
            if (col % 3 == 0) {
                colours.Use(false);
                WriteText(BOX_BAR);
            }
        }
        WriteText(LINE_END);
        if (row % 3 == 0) {
            WriteText(SEPARATOR_LINE);
            WriteText(LINE_END);
        }
    }
    FlushOutput();
}
