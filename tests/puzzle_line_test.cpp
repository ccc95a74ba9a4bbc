// A line's parts and its kind as LineSketch and ReadPuzzleLine tell them, the line taken in
// pieces of any size, against the same line read one character at a time.
#include "app/puzzle_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/reference/line_reading_reference.h"

namespace {

constexpr std::string_view LINE_BLANKS = " \t\r";
const std::string CELLS =
    "1.3..6.89.2.4.6.8..23.5_7*9000456789123..6.8.1234.6789.2.4..7.9123456789.23.56..9";

// Characters of the kinds that lines hold, cells most, and now and then any byte at all.
char RandomChar(std::mt19937& random) {
    static constexpr std::string_view COMMON = "0123456789._*0.0.123456789 \t\r|+-=:#%xé";
    if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
        return static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    }
    return COMMON[std::uniform_int_distribution<std::size_t>(0, COMMON.size() - 1)(random)];
}

std::string RandomText(std::mt19937& random, std::size_t most) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, most)(random), ' ');
    for (char& ch : text) ch = RandomChar(random);
    return text;
}

std::string RandomBlanks(std::mt19937& random) {
    std::string blanks(std::uniform_int_distribution<std::size_t>(0, 3)(random), ' ');
    for (char& ch : blanks) {
        ch = LINE_BLANKS[std::uniform_int_distribution<std::size_t>(0, 2)(random)];
    }
    return blanks;
}

std::string RandomCells(std::mt19937& random, std::size_t count) {
    static constexpr std::string_view CELL_CHARACTERS = "0123456789._*";
    std::string cells(count, '.');
    for (char& ch : cells) {
        ch = CELL_CHARACTERS[std::uniform_int_distribution<std::size_t>(0, 12)(random)];
    }
    return cells;
}

// A line of one of the shapes that the reading tells apart, or near one: a puzzle line with
// blanks before and text after, one with a character changed, taken out or put in, a grid's
// row or rule line, anything at all, and lines longer than what is kept of a word or a text.
std::string RandomLine(std::mt19937& random) {
    std::string line;
    switch (std::uniform_int_distribution<int>(0, 7)(random)) {
        case 0:
            line = RandomBlanks(random) + RandomCells(random, 81);
            if (std::uniform_int_distribution<int>(0, 1)(random) == 1) {
                line += RandomBlanks(random) + " " + RandomText(random, 40) + RandomBlanks(random);
            }
            break;
        case 1:
        case 2: {
            line = RandomBlanks(random) + RandomCells(random, 81) + RandomBlanks(random);
            const auto at = std::uniform_int_distribution<std::size_t>(0, line.size() - 1)(random);
            const int change = std::uniform_int_distribution<int>(0, 2)(random);
            if (change == 0) line[at] = RandomChar(random);
            if (change == 1) line.erase(at, 1);
            if (change == 2) line.insert(at, 1, RandomChar(random));
            break;
        }
        case 3:
            for (int box = 0; box < 3; ++box) line += "| " + RandomCells(random, 3) + " ";
            line += "|";
            if (std::uniform_int_distribution<int>(0, 1)(random) == 1) {
                line[std::uniform_int_distribution<std::size_t>(0, line.size() - 1)(random)] =
                    RandomChar(random);
            }
            break;
        case 4:
            line = std::string_view("+-------+=======+:::::::+")
                       .substr(0, std::uniform_int_distribution<std::size_t>(0, 25)(random));
            break;
        case 5:
            line = RandomText(random, 120);
            break;
        case 6: {
            // Words and texts past what is kept of them, now and then past 255 vectors of
            // cells, which the vector count sums in between.
            const std::size_t most =
                std::uniform_int_distribution<int>(0, 4)(random) == 0 ? 5000 : 200;
            line =
                RandomCells(random, std::uniform_int_distribution<std::size_t>(80, most)(random));
            break;
        }
        default:
            line = RandomCells(random, 81) + "\t" + RandomText(random, 1500) + RandomBlanks(random);
            break;
    }
    return line;
}

// `line` cut at random places into pieces, some of them empty.
std::vector<std::string_view> RandomPieces(std::string_view line, std::mt19937& random) {
    std::vector<std::size_t> cuts(std::uniform_int_distribution<std::size_t>(0, 4)(random));
    for (std::size_t& cut : cuts)
        cut = std::uniform_int_distribution<std::size_t>(0, line.size())(random);
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(line.size());
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        pieces.push_back(line.substr(from, cut - from));
        from = cut;
    }
    return pieces;
}

std::string Shown(std::string_view line) {
    std::string shown;
    for (const char ch : line) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += ch;
        } else {
            shown += "\\x" + std::string(1, "0123456789ABCDEF"[byte >> 4]) +
                     std::string(1, "0123456789ABCDEF"[byte & 15]);
        }
    }
    return shown;
}

// Reads `line` in `pieces` and checks every part and the kind against the reference.
void ExpectAsOneByOne(std::string_view line, const std::vector<std::string_view>& pieces) {
    LineSketch sketch;
    for (const std::string_view piece : pieces) sketch.Append(piece);
    const ReferenceLine expected = ReadLineOneByOne(line);
    const std::string story =
        "line \"" + Shown(line) + "\" in " + std::to_string(pieces.size()) + " pieces";
    EXPECT_EQ(sketch.Read(), expected.read) << story;
    EXPECT_EQ(sketch.Blank(), expected.blank) << story;
    EXPECT_EQ(sketch.First(), expected.first) << story;
    EXPECT_EQ(sketch.WordStart(), expected.wordStart) << story;
    EXPECT_EQ(sketch.WordLength(), expected.wordLength) << story;
    EXPECT_EQ(sketch.WordEnd(), expected.wordEnd) << story;
    EXPECT_EQ(std::string(sketch.Word(), expected.word.size()), expected.word) << story;
    EXPECT_EQ(sketch.Text(), expected.text) << story;
    EXPECT_EQ(sketch.OnlyCellsAndSeparators(), expected.onlyCellsAndSeparators) << story;
    EXPECT_EQ(sketch.Cells(), expected.cells) << story;
    EXPECT_EQ(sketch.FirstCells(), expected.firstCells) << story;

    const PuzzleLine read = ReadPuzzleLine(sketch);
    EXPECT_EQ(read.kind, expected.line.kind) << story;
    EXPECT_EQ(read.cells, expected.line.cells) << story;
    EXPECT_EQ(read.rowCells, expected.line.rowCells) << story;
    EXPECT_EQ(read.text, expected.line.text) << story;
    EXPECT_EQ(read.fault, expected.line.fault) << story;
}

TEST(PuzzleLineTest, TrickyLinesReadAsOneCharacterAtATime) {
    const std::string lines[] = {
        "",
        " \t\r",
        CELLS,
        "  \t" + CELLS,
        CELLS + "  rated 3.5 by hand \r",
        CELLS + "\t" + std::string(2000, 'x') + " ",
        CELLS + " " + std::string(1023, ' ') + "x",
        CELLS + " " + std::string(1022, ' ') + "x",
        CELLS.substr(1),
        CELLS + "0",
        CELLS.substr(0, 40) + " " + CELLS.substr(41),
        CELLS.substr(0, 4) + "\t" + CELLS.substr(5),
        CELLS.substr(0, 76) + "x" + CELLS.substr(77),
        CELLS.substr(0, 80) + "\xE9",
        std::string(1, '\0') + CELLS.substr(1),
        "#" + CELLS,
        "%" + CELLS,
        " | 1 2 3 | . . . | 7 8 9 |",
        "+-------+-------+-------+",
        "123|456|78",
        "1 2 3 4 5 6 7 8 9 1",
        std::string(4200, '1'),
        std::string(4096, '1') + " x",
        std::string(4200, '1') + "|",
        std::string(4080, '-') + "5",
    };
    for (const std::string& line : lines) {
        ExpectAsOneByOne(line, {line});
        // Every cut in two, as blocks of input cut lines anywhere.
        for (std::size_t cut = 0; cut <= std::min<std::size_t>(line.size(), 100); ++cut) {
            ExpectAsOneByOne(
                line, {std::string_view(line).substr(0, cut), std::string_view(line).substr(cut)});
        }
    }
}

TEST(PuzzleLineTest, RandomLinesInRandomPiecesReadAsOneCharacterAtATime) {
    for (std::uint32_t seed = 1; seed <= 20000; ++seed) {
        std::mt19937 random(seed);
        const std::string line = RandomLine(random);
        ExpectAsOneByOne(line, RandomPieces(line, random));
        if (HasFailure()) FAIL() << "seed " << seed;
    }
}

}  // namespace
