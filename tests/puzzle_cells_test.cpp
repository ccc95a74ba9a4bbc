/*
 * Checks FindGivenClash against a table of boards, each with the clash it has to report: the
 * digit, the kind of unit and the unit's number, counted from 1.
 */
#include "core/puzzle_cells.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/puzzle_texts.h"

namespace {

TEST(PuzzleCellsTest, FindsTheFirstClashAmongTheGivens) {
    using Unit = GivenClash::Unit;
    struct Case {
        const char* name;
        std::string digits;  // reading order; missing cells are blank
        bool clashes;
        std::int32_t digit;
        Unit unit;
        std::int32_t number;
    };
    // The two 9s of box 5 stand in row 4, column 4 and in row 6, column 6, so no row or column
    // holds both. In the last board the 1s clash in row 1, column 1 and box 1 at once, and the row
    // has to be told.
    const Case cases[] = {
        {"an empty board", "", false, 0, Unit::Row, 0},
        {"a solved board",
         "694138257872945613513276984926514378158367429347829561469751832281693745735482196", false,
         0, Unit::Row, 0},
        {"5 twice in row 1", "500050000", true, 5, Unit::Row, 1},
        {"7 twice in row 9", std::string(72, '0') + "000007007", true, 7, Unit::Row, 9},
        {"3 twice in column 2", "030000000" + std::string(63, '0') + "030000000", true, 3,
         Unit::Column, 2},
        {"9 twice in box 5 only", std::string(27, '0') + "000900000000000000000009000", true, 9,
         Unit::Box, 5},
        {"rows come before columns", "11" + std::string(7, '0') + "1", true, 1, Unit::Row, 1},
    };
    for (const Case& c : cases) {
        const std::optional<GivenClash> clash = FindGivenClash(PuzzleCellsOf(c.digits));
        ASSERT_EQ(clash.has_value(), c.clashes) << c.name;
        if (!clash) continue;
        EXPECT_EQ(clash->digit, c.digit) << c.name;
        EXPECT_EQ(clash->unit, c.unit) << c.name;
        EXPECT_EQ(clash->number, c.number) << c.name;
    }
}

}  // namespace
