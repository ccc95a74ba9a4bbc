#include "console/board_display.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "core/program_state.h"

namespace {

constexpr std::string_view TITLE_LINE = "      CELLARITHMICS v1.3\r\n";
constexpr std::string_view SUBTITLE_LINE = "    Watch the search solve\r\n";
constexpr std::string_view SEPARATOR_LINE = "    ----------------------\r\n";
constexpr std::string_view ROW_START = "    |";
constexpr std::string_view BOX_BAR = "|";
constexpr std::string_view LINE_END = "\r\n";

static_assert(SUBTITLE_LINE.substr(4, SUBTITLE_TEXT.size()) == SUBTITLE_TEXT);
static_assert(SUBTITLE_LINE.size() == 26 + LINE_END.size());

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

void DrawBoard(ProgramState& state) {
    const bool markGivens = state.controls == 1;
    const std::array<bool, 100> listed = markGivens ? ListedCells(state) : std::array<bool, 100>{};
    GivenColours colours;
    MoveCursor(1, 1);
    WriteText(TITLE_LINE);
    WriteText(SUBTITLE_LINE);
    WriteText(LINE_END);
    WriteText(SEPARATOR_LINE);
    for (std::size_t r = 1; r <= 9; ++r) {
        WriteText(ROW_START);
        for (std::size_t c = 1; c <= 9; ++c) {
            const std::int32_t value = state.board[r][c];
            colours.Use(markGivens && value > 0 && !listed[r * 10 + c]);
            WriteCell(value);
            if (c % 3 == 0) {
                colours.Use(false);
                WriteText(BOX_BAR);
            }
        }
        WriteText(LINE_END);
        if (r % 3 == 0) WriteText(SEPARATOR_LINE);
    }
    FlushOutput();
}
