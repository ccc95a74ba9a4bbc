#include "print/hard_copy_page.h"

#include "core/text_field.h"

namespace {

// Builds the printed line of board row `row` (1..9) into `line`, a character at a time, every
// copy keeping at most 254 characters, as into a text field of the record.
void BuildHardCopyRow(const Board& board, std::int32_t row, std::string& line) {
    AssignText(line, HARD_COPY_ROW_PREFIX);
    for (std::int32_t col = 1; col <= 9; ++col) {
        const auto cell = board[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
        AssignText(line, line + static_cast<char>(cell + '0'));
        if (col % 3 == 0) AssignText(line, line + '|');
    }
}

// True when a rule follows board row `row`: after the last row of each band of boxes.
bool RuleFollowsRow(std::int32_t row) { return row % 3 == 0; }

}  // namespace

std::array<std::string, HARD_COPY_LINES> HardCopyPage(const Board& board) {
    std::array<std::string, HARD_COPY_LINES> page;
    std::size_t next = 0;
    for (const std::string_view head : HARD_COPY_HEAD) page[next++] = head;
    for (std::int32_t row = 1; row <= 9; ++row) {
        BuildHardCopyRow(board, row, page[next++]);
        if (RuleFollowsRow(row)) page[next++] = HARD_COPY_RULE;
    }
    return page;
}
