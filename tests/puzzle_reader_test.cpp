// How puzzle input is put together into puzzles: lines with text before and after their cells,
// grids as other programs and web pages write them, grids that break off, and a NUL byte.
#include "app/puzzle_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "input/test_puzzles.h"
#include "tests/puzzle_texts.h"

namespace {

const std::string EASY(TestPuzzles[1]);
const std::string XTREME(TestPuzzles[4]);

// A puzzle as read, in words: "12: <81 cells> [text]" or "12: invalid: <fault>".
std::string Described(const PuzzleRecord& record) {
    std::string text = std::to_string(record.line) + ": ";
    if (record.kind == PuzzleRecord::Kind::Invalid) return text + "invalid: " + record.fault;
    for (const std::uint8_t cell : record.cells) text += static_cast<char>('0' + cell);
    if (!record.text.empty()) text += " [" + record.text + "]";
    return text;
}

struct Read {
    std::vector<std::string> puzzles;
    InputRead end;
};

Read ReadAll(const std::string& input) {
    std::stringbuf source(input);
    Read read;
    read.end = ReadPuzzles(source, [&read](PuzzleRecord& record) {
        read.puzzles.push_back(Described(record));
        return true;
    });
    return read;
}

// `puzzle` as nine rows of nine cells, blanks written `blank`, as a compact file writes it.
std::string Compact(const std::string& puzzle, char blank) {
    std::string grid;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const char cell = puzzle[static_cast<std::size_t>(row * 9 + col)];
            grid += cell == '0' ? blank : cell;
        }
        grid += "\n";
    }
    return grid;
}

// `puzzle` framed as a web page draws it: `bar` and a blank before each box and at each row's
// end, the cells a blank apart, and `rule` before each band and after the last.
std::string Framed(const std::string& puzzle, char bar, const std::string& rule) {
    std::string grid;
    for (int row = 0; row < 9; ++row) {
        if (row % 3 == 0) grid += rule + "\n";
        for (int col = 0; col < 9; ++col) {
            if (col % 3 == 0) grid += std::string{bar, ' '};
            grid += puzzle[static_cast<std::size_t>(row * 9 + col)];
            grid += ' ';
        }
        grid += std::string{bar} + "\n";
    }
    return grid + rule + "\n";
}

// The grid of qqwing's readable output: blanks as dots, a bar and blanks between boxes, rules
// of dashes between bands.
std::string ReadableGrid(const std::string& puzzle) {
    std::string grid;
    for (int row = 0; row < 9; ++row) {
        if (row == 3 || row == 6) grid += "-------|-------|-------\n";
        for (int col = 0; col < 9; ++col) {
            if (col == 3 || col == 6) grid += "| ";
            const char cell = puzzle[static_cast<std::size_t>(row * 9 + col)];
            grid += ' ';
            grid += cell == '0' ? '.' : cell;
        }
        grid += " \n";
    }
    return grid;
}

TEST(PuzzleReaderTest, LinesAndGridsAsPeopleKeepThem) {
    const std::string easy = "1: " + EASY;
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> puzzles;
    };
    const std::string compact = Compact(EASY, '.');
    const std::string web = Framed(EASY, '|', "+-------+-------+-------+");
    const std::string firstRows = compact.substr(0, 4 * 10);
    const Case cases[] = {
        // Lines
        {"a plain line", EASY + "\n", {easy}},
        {"blanks before the cells", "  \t" + EASY + "\n", {easy}},
        {"text after the cells",
         EASY + "  rated 3.5 by hand \r\n",
         {easy + " [rated 3.5 by hand]"}},
        {"blanks before and text after", " " + EASY + "\tEasy\n", {easy + " [Easy]"}},
        {"blank cells as _ and *", "_*" + EASY.substr(2) + "\n", {easy}},
        {"a blank among the cells",
         EASY.substr(0, 40) + " " + EASY.substr(41) + "\n",
         {"1: invalid: ' ' in column 41"}},
        {"80 cells", EASY.substr(1) + "\n", {"1: invalid: 80 characters, not 81"}},
        // Grids
        {"Debian's compact file, its title line passed over", "% Easy\n" + compact, {"2: " + EASY}},
        {"qqwing's readable grid", ReadableGrid(EASY), {easy}},
        {"a web grid with rules and bars", web, {"2: " + EASY}},
        {"rules of = and bars of :", Framed(EASY, ':', "======================="), {"2: " + EASY}},
        {"two grids, then a line",
         compact + "\n" + compact + XTREME + "\n",
         {easy, "11: " + EASY, "20: " + XTREME}},
        // Grids that are no puzzle
        {"a grid that breaks off at a blank line",
         firstRows + "\n" + EASY + "\n",
         {"1: invalid: the grid breaks off after 4 rows of 9", "6: " + EASY}},
        {"a grid that breaks off at the end",
         firstRows,
         {"1: invalid: the grid breaks off after 4 rows of 9"}},
        {"a row of eight cells",
         firstRows + "12345678\n" + compact.substr(5 * 10),
         {"1: invalid: grid row 5 has 8 cells, not 9"}},
        {"a row of ten cells",
         firstRows + "1234567890\n" + compact.substr(5 * 10),
         {"1: invalid: grid row 5 has 10 cells, not 9"}},
        {"a line of text inside a grid",
         firstRows + "no cells here\n" + EASY + "\n",
         {"1: invalid: the grid breaks off after 4 rows of 9", "5: invalid: ' ' in column 3",
          "6: " + EASY}},
    };
    for (const Case& c : cases) {
        const Read read = ReadAll(c.input);
        EXPECT_EQ(read.puzzles, c.puzzles) << c.name << ":\n" << c.input;
        EXPECT_EQ(read.end.end, InputEnd::Whole) << c.name;
    }
}

TEST(PuzzleReaderTest, ANulByteMakesTheInputBinaryFromItsLineOn) {
    const std::string compact = Compact(EASY, '.');
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> puzzles;
        std::int64_t nulLine;
    };
    const Case cases[] = {
        {"after two lines",
         EASY + "\n" + XTREME + "\nab" + std::string(1, '\0') + "\n" + EASY,
         {"1: " + EASY, "2: " + XTREME},
         3},
        {"in a grid's fifth row",
         compact.substr(0, 40) + "12" + std::string(1, '\0'),
         {"1: invalid: the grid breaks off after 4 rows of 9"},
         5},
        {"on the first line", std::string(1, '\0') + "\n" + EASY + "\n", {}, 1},
    };
    for (const Case& c : cases) {
        const Read read = ReadAll(c.input);
        EXPECT_EQ(read.puzzles, c.puzzles) << c.name;
        EXPECT_EQ(read.end.end, InputEnd::Binary) << c.name;
        EXPECT_EQ(read.end.nulLine, c.nulLine) << c.name;
    }
}

}  // namespace
