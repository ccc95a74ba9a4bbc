// --puzzle's PUZZLE: a line, FILE or FILE:N, and the one line that tells what is wrong.
#include "app/puzzle_option.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/puzzle_texts.h"

namespace {

// Boards are written in reading order with 0 for a blank, the same form that Digits gives, so a
// board read can be compared with these texts directly.
constexpr char EASY[] =
    "004008057002005003510070084026010370058360000000829060400700832200690705000480090";
constexpr char XTREME[] =
    "000170082050008000002000070005027800700504060900000000000000040269001730073900600";

std::string Digits(const PuzzleCells& cells) {
    std::string digits;
    for (const std::uint8_t cell : cells) digits += static_cast<char>('0' + cell);
    return digits;
}

// A folder of puzzle files for one test, removed afterwards.
class PuzzleOptionTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's name over the six X's, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/cellarithmics-puzzle-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // rmdir removes only an empty folder, so the files go first; a file made without File()
        // would leave the folder behind.
        for (const std::string& file : files_) ::unlink(file.c_str());
        ::rmdir(folder_.c_str());
    }

    // Writes `text` into a file of the folder and gives its path.
    std::string File(const std::string& name, const std::string& text) {
        const std::string path = folder_ + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a test reads it. Binary mode keeps line ends and NUL bytes as given.
        std::ofstream(path, std::ios::binary) << text;
        files_.push_back(path);
        return path;
    }

    std::string folder_;
    std::vector<std::string> files_;
};

TEST_F(PuzzleOptionTest, TakesALineAFileAndTheNthPuzzleOfAFile) {
    const std::string lines = std::string("# two puzzles\n\n") + EASY + "\r\n   \n# Xtreme\n" +
                              XTREME + "  \t\n" + QUICK_DEAD_END;
    const std::string file = File("puzzles.txt", lines);
    // No file "dated" exists, so taking ":2" for a number here would find nothing. With ":1"
    // added, only the last colon parts the name from N.
    const std::string colon = File("dated:2", std::string(XTREME) + "\n");
    // Holds another board than "notes:x" does, so a reading that cut the name at the colon would
    // show up as Xtreme instead of Easy.
    File("notes", std::string(XTREME) + "\n");
    const std::string worded = File("notes:x", std::string(EASY) + "\n");
    const std::string marked = File("marked.txt", "\xEF\xBB\xBF" + std::string(EASY) + "\n");
    const std::string binary = File("binary.txt", std::string(EASY) + std::string("\nab\0c\n", 6));
    // Easy as a grid with rules, then Xtreme as a line with a name after it.
    std::string grid = "% Easy\n";
    // The first row comes out as "| 0 0 4 | 0 0 8 | 0 5 7 |": a bar before columns 0, 3 and 6, and
    // one more to close the row.
    for (int row = 0; row < 9; ++row) {
        if (row % 3 == 0) grid += "+-------+-------+-------+\n";
        for (int col = 0; col < 9; ++col) {
            grid += std::string(col % 3 == 0 ? "| " : "") + EASY[row * 9 + col] + " ";
        }
        grid += "|\n";
    }
    // The closing rule ends the grid, and the indented line after it has to count as puzzle 2
    // although the grid took 13 lines.
    grid += "+-------+-------+-------+\n  " + std::string(XTREME) + "  Xtreme\n";
    const std::string grids = File("grids.txt", grid);
    struct Case {
        std::string name;
        std::string text;
        std::string board;
    };
    const std::vector<Case> cases = {
        {"a line", EASY, EASY},
        {"a line with blanks", std::string(XTREME) + " \t", XTREME},
        {"a line with dots", std::string(".") + std::string(EASY).substr(1), EASY},
        {"a FILE: its first puzzle line", file, EASY},
        {"FILE:1", file + ":1", EASY},
        {"FILE:2, past a comment and a blank line", file + ":2", XTREME},
        {"FILE:3, a last line without its line end", file + ":3", QUICK_DEAD_END},
        {"FILE:002", file + ":002", XTREME},
        {"a FILE named with ':' and a number is read as it stands", colon, XTREME},
        {"a FILE named with ':' and a word is read as it stands", worded, EASY},
        {"FILE:N whose FILE holds ':'", colon + ":1", XTREME},
        {"a FILE that starts with a byte-order mark", marked, EASY},
        {"a FILE whose NUL stands after its first puzzle", binary, EASY},
        {"a grid", grids, EASY},
        {"FILE:2 counts the grid as one puzzle", grids + ":2", XTREME},
    };
    for (const Case& c : cases) {
        const PuzzleOption option = ReadPuzzleOption(c.text);
        EXPECT_TRUE(option.read) << c.name << ": " << option.fault;
        EXPECT_EQ(Digits(option.cells), c.board) << c.name;
    }
}

TEST_F(PuzzleOptionTest, APuzzleThatCannotBeReadIsToldInOneLine) {
    const std::string file = File("faults.txt", "# faults\n" + std::string(EASY).substr(1) +
                                                    "\n\n" + std::string(EASY).replace(76, 1, "x") +
                                                    "\n" + "55" + std::string(79, '0') + "\n");
    const std::string empty = File("empty.txt", "# nothing but a comment\n\n");
    const std::string one = File("one.txt", std::string(EASY) + "\n");
    // The same bytes give their first puzzle without a fault in the test above; here puzzle 2 is
    // asked for, which takes the reading on to the NUL.
    const std::string binary = File("binary.txt", std::string(EASY) + std::string("\nab\0c\n", 6));
    const std::string colon = File("dated:2", std::string(XTREME) + "\n");
    struct Case {
        std::string name;
        std::string text;
        std::string fault;
    };
    // The start of a fault tells where it lies: "--puzzle:" for a line on the command line, the
    // path and line number for a bad line in a FILE, and the quoted name for the FILE itself or
    // its N. When FILE is missing, ":3" is left off the quoted name, but ":x" stays, as it is no
    // number and so part of the name.
    const std::vector<Case> cases = {
        // A line on the command line
        {"a short line", std::string(EASY).substr(2),
         "cellarithmics: --puzzle: 79 characters, not 81"},
        {"a long line", std::string(EASY) + "1", "cellarithmics: --puzzle: 82 characters, not 81"},
        {"a wrong character", std::string(EASY).replace(40, 1, "x"),
         "cellarithmics: --puzzle: 'x' in column 41"},
        {"clashing givens", "33" + std::string(79, '0'),
         "cellarithmics: --puzzle: givens clash: 3 twice in row 1"},
        {"nothing", "", "cellarithmics: --puzzle: 0 characters, not 81"},
        {"blanks only", "   ", "cellarithmics: --puzzle: 0 characters, not 81"},
        {"standard input", "-",
         "cellarithmics: --puzzle: standard input gives the keys; give a puzzle line or a FILE"},
        // A FILE, with FILE:LINE for a line that is not a puzzle
        {"FILE whose first puzzle line is short", file, file + ":2: 80 characters, not 81"},
        {"FILE:2 with a wrong character", file + ":2", file + ":4: 'x' in column 77"},
        {"FILE:3 with clashing givens", file + ":3", file + ":5: givens clash: 5 twice in row 1"},
        {"FILE:N past the end", file + ":4",
         "cellarithmics: '" + file + "': 3 puzzles, no puzzle 4"},
        {"FILE:N past one line", one + ":2", "cellarithmics: '" + one + "': 1 puzzle, no puzzle 2"},
        {"FILE without a puzzle line", empty, "cellarithmics: '" + empty + "': no puzzle"},
        {"FILE:0", one + ":0", "cellarithmics: '" + one + ":0': puzzles count from 1"},
        {"FILE:N with a word for N", one + ":x",
         "cellarithmics: '" + one + "': line number 'x' is no number"},
        {"FILE:N with nothing for N", one + ":",
         "cellarithmics: '" + one + "': line number '' is no number"},
        {"FILE:N with an N of too many digits", one + ":1234567890",
         "cellarithmics: '" + one + "': line number '1234567890' is too large"},
        {"FILE:N whose FILE holds ':', with a word for N", colon + ":2x",
         "cellarithmics: '" + colon + "': line number '2x' is no number"},
        {"FILE:N with a word for N, whose FILE is not there", folder_ + "/missing.txt:x",
         "cellarithmics: '" + folder_ + "/missing.txt:x': No such file or directory"},
        {"a FILE that is not there", folder_ + "/missing.txt",
         "cellarithmics: '" + folder_ + "/missing.txt': No such file or directory"},
        {"FILE:N whose FILE is not there", folder_ + "/missing.txt:3",
         "cellarithmics: '" + folder_ + "/missing.txt': No such file or directory"},
        {"a folder", folder_, "cellarithmics: '" + folder_ + "': Is a directory"},
        {"a binary FILE past its NUL's line", binary + ":2",
         "cellarithmics: '" + binary + "': binary file, skipped (a NUL byte on line 2)"},
        {"a name with a control character", "bad\x1b[2Jname",
         "cellarithmics: 'bad\\x1B[2Jname': No such file or directory"},
    };
    for (const Case& c : cases) {
        const PuzzleOption option = ReadPuzzleOption(c.text);
        EXPECT_FALSE(option.read) << c.name;
        // The whole text is compared, so a change of wording in a message has to be made here as
        // well.
        EXPECT_EQ(option.fault, c.fault) << c.name;
    }
}

TEST_F(PuzzleOptionTest, NewAsksForAFreshPuzzleOfAnyGradeOrOfOne) {
    struct Case {
        const char* text;
        std::optional<Grade> grade;
        std::string fault;  // empty when read
    };
    // Grades are matched in lower case only, and a refused one is quoted as typed, even when it is
    // empty.
    const Case cases[] = {
        {"new", std::nullopt, ""},
        {"new:easy", Grade::EASY, ""},
        {"new:expert", Grade::EXPERT, ""},
        {"new:guess", Grade::GUESS, ""},
        {"new:Hard", std::nullopt,
         "cellarithmics: --puzzle: 'Hard' is no grade: easy, medium, hard, expert or guess"},
        {"new:", std::nullopt,
         "cellarithmics: --puzzle: '' is no grade: easy, medium, hard, expert or guess"},
        {"new:multiple", std::nullopt,
         "cellarithmics: --puzzle: 'multiple' is no grade: easy, medium, hard, expert or guess"},
    };
    for (const Case& c : cases) {
        const PuzzleOption option = ReadPuzzleOption(c.text);
        EXPECT_EQ(option.fault, c.fault) << c.text;
        // One field settles three checks: an empty fault means that the option is both read and
        // fresh, and a fault means neither.
        EXPECT_EQ(option.read, c.fault.empty()) << c.text;
        EXPECT_EQ(option.fresh, c.fault.empty()) << c.text;
        EXPECT_EQ(option.grade, c.grade) << c.text;
    }
}

TEST_F(PuzzleOptionTest, AFileNamedNewIsReadAsAFile) {
    // The board in the file lets the test tell this reading from a fresh puzzle.
    File("new", std::string(EASY) + "\n");

    char* before = ::getcwd(nullptr, 0);
    ASSERT_NE(before, nullptr);
    // The bare word "new" names the file only when the folder is the current one, so the test has
    // to move there.
    ASSERT_EQ(::chdir(folder_.c_str()), 0);
    const PuzzleOption option = ReadPuzzleOption("new");
    // The current folder belongs to the whole process, so it is put back before the results are
    // checked. EXPECT lets the test go on to free the path even if this fails.
    EXPECT_EQ(::chdir(before), 0);
    std::free(before);
    EXPECT_TRUE(option.read) << option.fault;
    EXPECT_FALSE(option.fresh);
    EXPECT_EQ(Digits(option.cells), EASY);
}

}  // namespace
