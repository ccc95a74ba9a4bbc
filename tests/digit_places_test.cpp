#include "core/exact/digit_places.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/puzzle_texts.h"

namespace {

// The boards of the file at `path`, one a line ('.' or '0' a blank), '#' lines left out.
std::vector<PuzzleCells> BoardsOf(const std::string& path) {
    std::vector<PuzzleCells> boards;
    std::ifstream data(path);
    std::string line;
    while (std::getline(data, line)) {
        if (line.size() < 81 || line.front() == '#') continue;
        boards.push_back(PuzzleCellsOf(std::string_view(line).substr(0, 81)));
    }
    return boards;
}

// Givens that are peers with the same digit leave no position, in whichever unit they meet;
// any other givens start one.
TEST(DigitPlacesTest, TheGivensLeaveNoPositionWhenTwoOfADigitArePeers) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, std::uint8_t>> givens;  // cell, value
        bool held;
    };
    const Case cases[] = {
        {"no given", {}, true},
        {"two 5s in a row", {{0, 5}, {8, 5}}, false},
        {"two 5s in a column of a band", {{0, 5}, {18, 5}}, false},
        {"two 5s in a column, bands apart", {{0, 5}, {72, 5}}, false},
        {"two 5s in a box, in other rows and columns", {{0, 5}, {10, 5}}, false},
        {"two 5s in the last box", {{60, 5}, {80, 5}}, false},
        {"two 5s no unit holds together", {{0, 5}, {12, 5}, {80, 5}}, true},
        {"two 4s in a column, bands apart", {{31, 4}, {58, 4}}, false},
        {"two 9s in a row", {{48, 9}, {52, 9}}, false},
        {"two 9s in a box", {{78, 9}, {70, 9}}, false},
        {"a 5 and a 6 in a row", {{0, 5}, {1, 6}}, true},
        {"a cell of 10", {{40, 10}}, false},
    };
    for (const Case& c : cases) {
        PuzzleCells board{};
        for (const auto& [cell, value] : c.givens) board[cell] = value;
        DigitPlaces places;
        EXPECT_EQ(PlaceGivens(board, places), c.held) << c.name;
        EXPECT_EQ(StartPlaces(board, places), c.held) << c.name;
    }
}

// A search takes the choice, then leaves it: each side must lose some of the digit's places,
// or the search would meet the same position again and never end.
TEST(DigitPlacesTest, EveryPatternChoiceNarrowsTheDigitOnBothSides) {
    int stackChoices = 0;
    int choices = 0;
    // The frozen boards, which hold still while the climbs rewrite data/climbed.txt.
    for (const std::string& path :
         {std::string(EXACT_REGRESSION_FILE), std::string(TEST_DATA_DIR) + "/variants.txt"}) {
        const std::vector<PuzzleCells> boards = BoardsOf(path);
        EXPECT_FALSE(boards.empty()) << path;
        for (const PuzzleCells& board : boards) {
            DigitPlaces places;
            if (!StartPlaces(board, places)) continue;
            for (const std::uint32_t draw : {0U, 0x9E3779B9U, 0x12345U, 0xFFFFFFFFU}) {
                const PatternChoice choice = FewestPatterns(places, draw);
                if (choice.digit < 0) continue;
                ++choices;
                const BandCells cells = places.bands[static_cast<std::size_t>(choice.band)]
                                                    [static_cast<std::size_t>(choice.digit)];
                EXPECT_EQ(choice.part & ~choice.line, 0U) << "draw " << draw;
                EXPECT_NE(cells & choice.part, 0U) << "draw " << draw;
                EXPECT_NE(cells & choice.line & ~choice.part, 0U) << "draw " << draw;
                // A row of a band lies in one of its rows; a box of a stack in all three.
                constexpr BandCells TOP_ROW = 0x1FF;
                int rows = 0;
                for (int row = 0; row < 3; ++row) rows += (choice.line >> (9 * row) & TOP_ROW) != 0;
                const bool inStack = choice.cut == PatternLine::STACK_BOX;
                EXPECT_EQ(rows, inStack ? 3 : 1) << "draw " << draw;
                if (inStack) ++stackChoices;
            }
        }
    }
    EXPECT_GT(choices, 0);
    EXPECT_GT(stackChoices, 0) << "no board branched in a stack";
}

}  // namespace
