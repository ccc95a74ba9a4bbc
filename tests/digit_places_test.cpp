#include "core/exact/digit_places.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/puzzle_texts.h"

namespace {

// The boards of a data file, one a line ('.' or '0' a blank), '#' lines left out.
std::vector<PuzzleCells> BoardsOf(const std::string& file) {
    std::vector<PuzzleCells> boards;
    std::ifstream data(std::string(TEST_DATA_DIR) + "/" + file);
    std::string line;
    while (std::getline(data, line)) {
        if (line.size() < 81 || line.front() == '#') continue;
        boards.push_back(PuzzleCellsOf(std::string_view(line).substr(0, 81)));
    }
    return boards;
}

// A search takes the choice, then leaves it: each side must lose some of the digit's places,
// or the search would meet the same position again and never end.
TEST(DigitPlacesTest, EveryPatternChoiceNarrowsTheDigitOnBothSides) {
    int stackChoices = 0;
    int choices = 0;
    for (const std::string file : {"climbed.txt", "variants.txt"}) {
        for (const PuzzleCells& board : BoardsOf(file)) {
            DigitPlaces places;
            if (!StartPlaces(board, places)) continue;
            for (const std::uint32_t draw : {0U, 0x9E3779B9U, 0x12345U, 0xFFFFFFFFU}) {
                const SegmentChoice choice = FewestPatterns(places, draw);
                if (choice.digit < 0) continue;
                ++choices;
                const BandCells cells = places.bands[static_cast<std::size_t>(choice.band)]
                                                    [static_cast<std::size_t>(choice.digit)];
                EXPECT_EQ(choice.segment & ~choice.row, 0U) << "draw " << draw;
                EXPECT_NE(cells & choice.segment, 0U) << "draw " << draw;
                EXPECT_NE(cells & choice.row & ~choice.segment, 0U) << "draw " << draw;
                // A choice in a stack holds the cells of a box, in all three rows of the band.
                constexpr BandCells TOP_ROW = 0x1FF;
                if ((choice.row & TOP_ROW) != 0 && (choice.row & ~TOP_ROW) != 0) ++stackChoices;
            }
        }
    }
    EXPECT_GT(choices, 0);
    EXPECT_GT(stackChoices, 0) << "no board branched in a stack";
}

}  // namespace
