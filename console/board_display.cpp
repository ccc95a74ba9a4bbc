#include "console/board_display.h"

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

}  // namespace

void DrawBoard(ProgramState& state) {
    MoveCursor(1, 1);
    WriteText(TITLE_LINE);
    WriteText(SUBTITLE_LINE);
    WriteText(LINE_END);
    WriteText(SEPARATOR_LINE);
    for (std::size_t r = 1; r <= 9; ++r) {
        WriteText(ROW_START);
        for (std::size_t c = 1; c <= 9; ++c) {
            WriteCell(state.board[r][c]);
            if (c % 3 == 0) WriteText(BOX_BAR);
        }
        WriteText(LINE_END);
        if (r % 3 == 0) WriteText(SEPARATOR_LINE);
    }
    FlushOutput();
}
