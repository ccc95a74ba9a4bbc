#include "app/puzzle_record.h"

#include <optional>

#include "core/clash_rule.h"

void MarkClashingGivens(PuzzleRecord& record) {
    if (record.kind != PuzzleRecord::Kind::Puzzle) return;
    if (const std::optional<GivenClash> clash = FindGivenClash(record.cells)) {
        record.kind = PuzzleRecord::Kind::Invalid;
        record.fault = "givens clash: " + std::to_string(clash->digit) + " twice in " +
                       std::string(UnitName(clash->unit->kind)) + " " +
                       std::to_string(clash->unit->number);
    }
}
