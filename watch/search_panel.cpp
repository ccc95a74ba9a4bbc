/*
 * Turns one search frame into the fixed block of text drawn beside the board, and sends the
 * console just the rows that differ from the last drawing. The blank list, read entry by entry
 * until a zero code, gives the search's order, and the path, the depth and the cell a take-back
 * returns to all follow from it. PanelLines composes the text from these, and WritePanel pads,
 * compares and writes it. Nothing is remembered here between calls: the caller keeps the lines
 * last shown and has to pass the same ones each time.
 */
#include "watch/search_panel.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "watch/reasons.h"

namespace {

constexpr std::string_view PANEL_TITLE = "The search, step by step";

// The search in pseudo-code; a placement runs line 4, a take-back line 5.
// Each line has room for the mark before it.
constexpr std::array<std::string_view, 5> SEARCH_LINES = {
    "  1 take the next blank cell",        "  2 try its next digit, 1 to 9",
    "  3 row, column or box has it? to 2", "  4 place it, on to 1",
    "  5 none left: empty it, back to 2",
};
// Indexes into SEARCH_LINES count from 0, so each is one less than the number in its line's text.
constexpr std::size_t PLACING_LINE = 3;
constexpr std::size_t TAKING_BACK_LINE = 4;

// Rows that the reason may take.
constexpr std::size_t REASON_ROWS = 3;

// Frames hold their cells in reading order, so a cell code has to be converted before it can index
// them; 0 means the cell is blank.
std::int32_t DigitAt(const SearchFrame& frame, CellCode code) {
    return frame.cells[static_cast<std::size_t>(ReadingIndexOf(code))];
}

// `words` joined by `separator` into rows of at most `width` characters, at most `rows` of
// them; a word that does not fit a row of its own is cut.
std::vector<std::string> Wrapped(const std::vector<std::string>& words, std::string_view separator,
                                 std::size_t width, std::size_t rows) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
        // The separator counts towards the width: at width 20, words of 6 with a one-character
        // separator make rows of 6, 13 and then exactly 20, and a fourth word starts a new row.
        // Testing for an empty line first keeps an overlong word from leaving an empty row before
        // it.
        if (!line.empty() && line.size() + separator.size() + word.size() > width) {
            lines.push_back(line);
            line.clear();
            // Words beyond the last row are dropped, so callers put the most important ones first.
            if (lines.size() == rows) return lines;
        }
        if (!line.empty()) line += separator;
        line += word;
    }
    if (!line.empty() && lines.size() < rows) lines.push_back(line);
    return lines;
}

// The reason's text in pieces that a row may break between: after each comma.
std::vector<std::string> ReasonPieces(const std::string& reason) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t comma; (comma = reason.find(", ", start)) != std::string::npos;) {
        // The comma stays with its piece and the space after it is dropped, because Wrapped puts a
        // space back when it joins: "a, b" becomes "a," and "b".
        pieces.push_back(reason.substr(start, comma + 1 - start));
        start = comma + 2;
    }
    pieces.push_back(reason.substr(start));
    return pieces;
}

}  // namespace

std::string ChoiceText(CellCode code, std::int32_t digit) {
    // Holds for 0 to 9 only, one character for each value.
    const auto at = [](std::int32_t value) { return static_cast<char>('0' + value); };
    return {'r', at(RowOf(code)), 'c', at(ColumnOf(code)), '=', at(digit)};
}

std::vector<CellCode> SearchPath(const SearchFrame& frame, const BlankList& blanks) {
    std::vector<CellCode> path;
    for (std::int32_t entry = 0; entry < 81; ++entry) {
        const CellCode code = blanks[static_cast<std::size_t>(SlotOfEntry(entry))];
        // The search fills the cells in list order, so the first listed cell without a digit ends
        // the path. After a take-back that is the cell just emptied.
        if (code == 0 || DigitAt(frame, code) == 0) break;
        path.push_back(code);
    }
    return path;
}

std::string StepReason(const SearchFrame& frame, const BlankList& blanks) {
    if (frame.step == SearchStep::PLACED) {
        // PlacementReason reads a Board, so one is rebuilt from the frame; the live board may be
        // ahead of a frame stepped back to.
        Board board{};
        for (std::int32_t index = 0; index < 81; ++index) {
            CellAt(board, CellCodeAt(index)) = frame.cells[static_cast<std::size_t>(index)];
        }
        return PlacementReason(board, frame.working);
    }
    // The search goes back to the listed cell before the one it emptied.
    CellCode before = 0;
    // When the emptied cell is the first one listed, `before` stays 0: there is no cell to go back
    // to.
    for (std::int32_t entry = 0; entry < 81; ++entry) {
        const CellCode code = blanks[static_cast<std::size_t>(SlotOfEntry(entry))];
        if (code == 0 || code == frame.working) break;
        before = code;
    }
    return TakeBackReason(frame.working, before);
}

std::vector<std::string> PanelLines(const SearchFrame& frame, const BlankList& blanks,
                                    std::int32_t width) {
    // A negative width would become a huge size once cast, so it counts as 0.
    const auto room = static_cast<std::size_t>(width > 0 ? width : 0);
    std::vector<std::string> lines;
    lines.emplace_back(PANEL_TITLE);
    const std::size_t ran = frame.step == SearchStep::PLACED ? PLACING_LINE : TAKING_BACK_LINE;
    for (std::size_t line = 0; line < SEARCH_LINES.size(); ++line) {
        std::string text(SEARCH_LINES[line]);
        // The mark replaces the first of the two leading blanks, so the text does not shift.
        if (line == ran) text.front() = '>';
        lines.push_back(text);
    }

    const std::vector<CellCode> path = SearchPath(frame, blanks);
    std::int32_t listed = 0;
    while (listed < 81 && blanks[static_cast<std::size_t>(SlotOfEntry(listed))] != 0) ++listed;
    lines.push_back("depth " + std::to_string(path.size()) + " of " + std::to_string(listed));

    std::vector<std::string> reason = ReasonPieces("why " + StepReason(frame, blanks));
    std::vector<std::string> reasonRows = Wrapped(reason, " ", room, REASON_ROWS);
    // A short reason is filled up with empty rows, which keeps the path's heading on row 11
    // whatever the reason's length.
    reasonRows.resize(REASON_ROWS);
    lines.insert(lines.end(), reasonRows.begin(), reasonRows.end());

    lines.emplace_back("path, newest first");
    std::vector<std::string> steps;
    for (auto code = path.rbegin(); code != path.rend(); ++code) {
        steps.push_back(ChoiceText(*code, DigitAt(frame, *code)));
    }
    // The title, 5 search lines, depth, 3 reason rows and heading make 11, leaving 5 rows for the
    // path. The subtraction is unsigned, so lines added above must not exceed PANEL_ROWS. At width
    // 50 a row takes 7 steps of 6 characters (48 with blanks), so the newest 35 show.
    const std::size_t pathRows = static_cast<std::size_t>(PANEL_ROWS) - lines.size();
    const std::vector<std::string> pathLines = Wrapped(steps, " ", room, pathRows);
    lines.insert(lines.end(), pathLines.begin(), pathLines.end());
    lines.resize(static_cast<std::size_t>(PANEL_ROWS));
    for (std::string& line : lines) {
        if (line.size() > room) line.resize(room);
    }
    return lines;
}

bool PanelFits() { return GetScreenSize().columns >= PANEL_SCREEN_COLUMNS; }

void WritePanel(const SearchFrame& frame, const BlankList& blanks, ShownPanel& shown) {
    const ScreenSize size = GetScreenSize();
    if (size.columns < PANEL_SCREEN_COLUMNS) {
        shown.clear();
        return;
    }
    // The last column stays free: writing into it leaves some terminals about to wrap.
    const std::int32_t width = size.columns - PANEL_COLUMN;
    std::vector<std::string> lines = PanelLines(frame, blanks, width);
    for (std::string& line : lines) {
        // Blanks written out over what the panel showed before, in the frame's one write.
        line.resize(static_cast<std::size_t>(width), ' ');
    }
    for (std::int32_t row = 1; row <= PANEL_ROWS; ++row) {
        const auto index = static_cast<std::size_t>(row - 1);
        // The size test comes first because `shown` is empty before the first drawing and after a
        // narrow screen; every row is then written. Lines are padded to the width, so a changed
        // screen width also makes every row differ.
        if (shown.size() == lines.size() && shown[index] == lines[index]) continue;
        MoveCursor(row, PANEL_COLUMN);
        WriteText(lines[index]);
    }
    shown = std::move(lines);
}
