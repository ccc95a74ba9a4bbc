/*
 * Turns a puzzle with clashing givens into an invalid record, and writes cells as text.
 */
#include "app/puzzle_record.h"

#include <cstddef>
#include <optional>
#include <string>

#include "core/clash_rule.h"

void MarkClashingGivens(PuzzleRecord& record) {
    if (record.kind != PuzzleRecord::Kind::Puzzle) return;
    if (const std::optional<GivenClash> clash = FindGivenClash(record.cells)) {
        // The cells and cellsRead stay as they were, so the clashing givens can still be shown.
        record.kind = PuzzleRecord::Kind::Invalid;
        record.fault = "givens clash: " + std::to_string(clash->digit) + " twice in " +
                       std::string(UnitName(clash->unit->kind)) + " " +
                       std::to_string(clash->unit->number);
    }
}

std::string CellsText(const PuzzleCells& cells, char blank) {
    std::string text(cells.size(), blank);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A given 7 becomes '0' + 7, which is '7'.
        if (cells[i] != 0) text[i] = static_cast<char>('0' + cells[i]);
    }
    return text;
}
