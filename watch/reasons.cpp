/*
 * Puts into words why a digit cannot stand in a cell, why the givens allow no solution, and why
 * the search placed or took back a digit. The answers are worked out afresh from the board by
 * asking for the unit that clashes, not from a record of the search. A null unit means that the
 * digit fits, and each function reads that in its own way.
 */
#include "watch/reasons.h"

#include "core/clash_rule.h"

namespace {

// A unit as a message names it: "row 1", "box 5".
std::string NameOf(const Unit& unit) {
    return std::string(UnitName(unit.kind)) + " " + std::to_string(unit.number);
}

// True when `digit` can stand in the cell `code`.
bool Fits(const Board& board, CellCode code, std::int32_t digit) {
    // The cell is also passed as the one to leave out, so a digit standing there does not clash
    // with itself.
    return ClashingUnit(board, code, digit, code) == nullptr;
}

}  // namespace

std::string ClashPlace(const Board& board, std::int32_t row, std::int32_t col, std::int32_t digit) {
    const CellCode code = CellCodeOf(row, col);
    const Unit* unit = ClashingUnit(board, code, digit, code);
    return unit == nullptr ? "" : NameOf(*unit);
}

// Cells are tried before units, and the first finding is returned. An empty result does not prove
// that a solution exists, only that neither check found a dead end.
std::string GivensDeadEnd(const Board& board) {
    for (std::int32_t index = 0; index < 81; ++index) {
        const CellCode code = CellCodeAt(index);
        if (CellAt(board, code) != 0) continue;
        bool any = false;
        for (std::int32_t digit = 1; digit <= 9 && !any; ++digit) any = Fits(board, code, digit);
        if (!any) {
            return CellName(code) + ": no digit fits";
        }
    }
    for (const Unit& unit : UNITS) {
        for (std::int32_t digit = 1; digit <= 9; ++digit) {
            // A digit the unit already holds needs no place, so only missing digits are looked at.
            if (UnitHolds(board, unit, digit)) continue;
            bool placeLeft = false;
            for (const CellCode cell : unit.cells) {
                if (CellAt(board, cell) == 0 && Fits(board, cell, digit)) placeLeft = true;
            }
            if (!placeLeft) return NameOf(unit) + ": no place left for " + std::to_string(digit);
        }
    }
    return "";
}

std::string CellName(CellCode code) {
    return "row " + std::to_string(RowOf(code)) + ", column " + std::to_string(ColumnOf(code));
}

// The cell must already hold its digit, since the reason is built by counting up to it.
std::string PlacementReason(const Board& board, CellCode code) {
    const std::int32_t digit = CellAt(board, code);
    std::string reason = CellName(code) + " = " + std::to_string(digit);
    if (digit == 1) return reason + ": the smallest digit";
    for (std::int32_t smaller = 1; smaller < digit; ++smaller) {
        reason += smaller == 1 ? ": " : ", ";
        // A smaller digit without a clash is taken as tried and failed. This holds only while the
        // cells after this one are blank: a digit placed later could clash and turn "2 failed"
        // into "2 in row 1".
        const Unit* unit = ClashingUnit(board, code, smaller, code);
        reason += std::to_string(smaller) + (unit == nullptr ? " failed" : " in " + NameOf(*unit));
    }
    return reason;
}

std::string TakeBackReason(CellCode emptied, CellCode backTo) {
    return CellName(emptied) + ": no digit left, back to " + CellName(backTo);
}
