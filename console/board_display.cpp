/*
 * Paints the title block and the 9 by 9 board over what already stands on the screen, without
 * clearing it first. For each cell the board value, the blank list and the search marks settle a
 * colour pair, which is sent only when it differs from the last one. Text and colour changes
 * gather in the console layer and go out in the flush that ends the drawing.
 */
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

// Blank, cursor mark and digit each fill two columns (WriteNumber adds the space after a digit),
// so a redraw covers the old cell and the bars stay in line.
void WriteCell(std::int32_t value) {
    if (value == 0) WriteText("  ");
    if (value == CURSOR_MARK) WriteText("> ");
    if (value > 0) WriteNumber(value);
}

// The colours a cell is drawn in, as console colour numbers.
struct CellColours {
    std::int32_t foreground = TEXT_COLOUR;
    std::int32_t background = BACKGROUND_COLOUR;

    friend bool operator==(const CellColours&, const CellColours&) = default;
};

constexpr CellColours PLAIN{};
constexpr CellColours GIVEN{GIVEN_COLOUR, BACKGROUND_COLOUR};
constexpr CellColours WORKING{BACKGROUND_COLOUR, TEXT_COLOUR};
constexpr CellColours TAKEN_BACK{TEXT_COLOUR, TAKEN_BACK_BACKGROUND};
constexpr CellColours LAST_TAKEN_BACK{TEXT_COLOUR, LAST_TAKEN_BACK_BACKGROUND};

// Switches the colours, only when they change: a board of plain cells is written in the
// colours of the screen alone.
class ColourSwitch {
public:
    void Use(const CellColours& colours) {
        if (colours == current_) return;
        current_ = colours;
        SetTextColors(colours.foreground, colours.background);
    }

private:
    // Starts out as PLAIN without sending it, so the screen must already be in those colours when
    // a drawing begins.
    CellColours current_;
};

// The colours of the cell `code` holding `value`.
CellColours ColoursOf(CellCode code, std::int32_t value, bool given, const BoardMarks& marks) {
    // Tested first, as the cell last emptied can be marked in takenBack as well.
    if (code == marks.working) return marks.workingTakenBack ? LAST_TAKEN_BACK : WORKING;
    if (marks.takenBack[static_cast<std::size_t>(code)]) return TAKEN_BACK;
    return given && value > 0 ? GIVEN : PLAIN;
}

// The cells in the blank list: the ones the search fills, and those entered blank so far.
std::array<bool, 100> ListedCells(const ProgramState& state) {
    std::array<bool, 100> listed{};
    for (const CellCode code : state.blanks) {
        // Codes index the array directly, so those outside 1 to 99 are passed over.
        if (code > 0 && code < 100) listed[static_cast<std::size_t>(code)] = true;
    }
    return listed;
}

}  // namespace

void DrawBoard(const ProgramState& state, const BoardMarks& marks) {
    const bool markGivens = state.controls == 1;
    const std::array<bool, 100> listed = markGivens ? ListedCells(state) : std::array<bool, 100>{};
    ColourSwitch colours;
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
            const bool given = markGivens && !listed[static_cast<std::size_t>(code)];
            colours.Use(ColoursOf(code, value, given, marks));
            WriteCell(value);
            if (col % 3 == 0) {
                // The bar never takes a cell's colours; as column 9 has one too, each row, and so
                // the whole drawing, ends in PLAIN.
                colours.Use(PLAIN);
                WriteText(BOX_BAR);
            }
        }
        WriteText(LINE_END);
        // Three separators here, nine rows and the four lines above make 16 screen rows.
        if (row % 3 == 0) {
            WriteText(SEPARATOR_LINE);
            WriteText(LINE_END);
        }
    }
    FlushOutput();
}
