/*
 * Checks the rule that a digit may stand just once in a row, column or box: the first clash among
 * a puzzle's givens, the three units of each cell, and the scan for a digit about to be placed.
 * The first is tested on written-out boards, the others against a plain search through the units'
 * cells. Units are compared by address, so UnitsOf must return pointers into UNITS and
 * ClashingUnit the same pointers, not copies.
 */
#include "core/clash_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "tests/puzzle_texts.h"

namespace {

TEST(ClashRuleTest, FindsTheFirstClashAmongTheGivens) {
    using Kind = Unit::Kind;
    struct Case {
        const char* name;
        std::string digits;  // reading order; missing cells are blank
        bool clashes;
        std::int32_t digit;
        Kind unit;
        std::int32_t number;
    };
    // Where `clashes` is false the last three values are fillers that no check reads. In the box 5
    // case the nines stand at row 4, column 4 and row 6, column 6, so they share no row or column.
    // In the last case the third 1 is at row 2, column 1, which also makes a clash in column 1 and
    // in box 1, yet row 1 must be the one reported.
    const Case cases[] = {
        {"an empty board", "", false, 0, Kind::Row, 0},
        {"a solved board",
         "694138257872945613513276984926514378158367429347829561469751832281693745735482196", false,
         0, Kind::Row, 0},
        {"5 twice in row 1", "500050000", true, 5, Kind::Row, 1},
        {"7 twice in row 9", std::string(72, '0') + "000007007", true, 7, Kind::Row, 9},
        {"3 twice in column 2", "030000000" + std::string(63, '0') + "030000000", true, 3,
         Kind::Column, 2},
        {"9 twice in box 5 only", std::string(27, '0') + "000900000000000000000009000", true, 9,
         Kind::Box, 5},
        {"rows come before columns", "11" + std::string(7, '0') + "1", true, 1, Kind::Row, 1},
    };
    for (const Case& c : cases) {
        const std::optional<GivenClash> clash = FindGivenClash(PuzzleCellsOf(c.digits));
        ASSERT_EQ(clash.has_value(), c.clashes) << c.name;
        // An empty result has no clash to look into, so the checks below would read through an
        // empty optional.
        if (!clash) continue;
        EXPECT_EQ(clash->digit, c.digit) << c.name;
        EXPECT_EQ(clash->unit->kind, c.unit) << c.name;
        EXPECT_EQ(clash->unit->number, c.number) << c.name;
    }
}

// Every cell lies in exactly three units, its row, its column and its box, and those are the
// units UnitsOf gives, in that order.
TEST(ClashRuleTest, EachCellsUnitsAreItsRowColumnAndBoxInThatOrder) {
    for (std::int32_t index = 0; index < 81; ++index) {
        const CellCode cell = CellCodeAt(index);
        std::vector<const Unit*> holding;
        // `holding` follows the order of UNITS, so its match with UnitsOf below also requires
        // UNITS to list a cell's row before its column and its column before its box.
        for (const Unit& unit : UNITS) {
            if (std::count(unit.cells.begin(), unit.cells.end(), cell) == 1)
                holding.push_back(&unit);
        }
        const std::array<const Unit*, 3> units = UnitsOf(cell);
        ASSERT_EQ(holding.size(), 3U) << "cell " << cell;
        EXPECT_EQ(std::vector<const Unit*>(units.begin(), units.end()), holding) << "cell " << cell;
        EXPECT_EQ(units[0]->kind, Unit::Kind::Row) << "cell " << cell;
        EXPECT_EQ(units[0]->number, RowOf(cell)) << "cell " << cell;
        EXPECT_EQ(units[1]->kind, Unit::Kind::Column) << "cell " << cell;
        EXPECT_EQ(units[1]->number, ColumnOf(cell)) << "cell " << cell;
        EXPECT_EQ(units[2]->kind, Unit::Kind::Box) << "cell " << cell;
        // The integer divisions drop their remainders before the multiplication. Cell 47 gives (4
        // - 1) / 3 * 3 = 3 and (7 - 1) / 3 = 2, so box 3 + 2 + 1 = 6.
        EXPECT_EQ(units[2]->number, (RowOf(cell) - 1) / 3 * 3 + (ColumnOf(cell) - 1) / 3 + 1)
            << "cell " << cell;
    }
}

// The scan the placement check makes agrees, on boards of scattered digits, with looking
// through each of the cell's units cell by cell: the first unit, row then column then box, with
// the digit in a cell other than the one skipped.
TEST(ClashRuleTest, ClashingUnitIsTheFirstOfTheCellsUnitsThatHoldsTheDigit) {
    // The fixed seed gives the same boards on every run, so a failing round can be repeated.
    std::mt19937 random(2024);
    for (int round = 0; round < 200; ++round) {
        Board board{};
        // Makes 5 to 44 placements. They ignore the rule and may overwrite one another, so boards
        // with clashes occur and some hold fewer digits than were placed.
        const int digits = 5 + round % 40;
        for (int placed = 0; placed < digits; ++placed) {
            CellAt(board, CellCodeAt(static_cast<std::int32_t>(random() % 81))) =
                static_cast<std::int32_t>(1 + random() % 9);
        }
        for (std::int32_t index = 0; index < 81; ++index) {
            const CellCode code = CellCodeAt(index);
            for (std::int32_t digit = 1; digit <= 9; ++digit) {
                // Code 0 is no cell, so nothing is skipped and the cell's own digit counts;
                // skipping `code` leaves that digit out.
                for (const CellCode skipped : {CellCode{0}, code}) {
                    const Unit* expected = nullptr;
                    for (const Unit* unit : UnitsOf(code)) {
                        for (const CellCode cell : unit->cells) {
                            if (cell != skipped && CellAt(board, cell) == digit) expected = unit;
                        }
                        // Stopping after the first unit that holds the digit keeps a later one
                        // from replacing it in `expected`.
                        if (expected != nullptr) break;
                    }
                    ASSERT_EQ(ClashingUnit(board, code, digit, skipped), expected)
                        << "round " << round << ", cell " << code << ", digit " << digit
                        << ", skipping " << skipped;
                    // Each of the three units is checked by itself, because ClashingUnit says
                    // nothing about the units after the first that holds the digit.
                    for (const Unit* unit : UnitsOf(code)) {
                        bool holds = false;
                        for (const CellCode cell : unit->cells) {
                            holds = holds || (cell != skipped && CellAt(board, cell) == digit);
                        }
                        ASSERT_EQ(UnitHolds(board, *unit, digit, skipped), holds)
                            << "round " << round << ", cell " << code << ", digit " << digit;
                    }
                }
            }
        }
    }
}

}  // namespace
