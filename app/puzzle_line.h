#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/puzzle_cells.h"

// Characters of a puzzle line's cells: the 81 cells in reading order.
inline constexpr std::int64_t PUZZLE_LINE_LENGTH = 81;

// The most of a line's text after its cells that is kept and given back with its answer.
inline constexpr std::size_t KEPT_TEXT_LENGTH = 1024;

// A cell as puzzle files write it: '1'..'9' a given, and '0', '.', '_' or '*' a blank.
constexpr bool IsReadCell(char ch) {
    return (ch >= '0' && ch <= '9') || ch == '.' || ch == '_' || ch == '*';
}

// The value of the cell character `ch`: 0 for a blank, else its digit.
constexpr std::uint8_t ReadCellValue(char ch) {
    return ch >= '1' && ch <= '9' ? static_cast<std::uint8_t>(ch - '0') : 0;
}

// The blanks that stand between a line's parts and at its end.
constexpr bool IsLineBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

// What stands between the cells of a grid's rows and makes its rule lines: '|', '+', '-', '=',
// ':' and blanks.
constexpr bool IsGridSeparator(char ch) {
    return IsLineBlank(ch) || ch == '|' || ch == '+' || ch == '-' || ch == '=' || ch == ':';
}

// One line of input as it arrives, in constant space however long it grows: what tells what
// kind of line it is. Its word is what stands from its first character that is no blank up to
// the next blank: the cells of a puzzle line; its text what follows the word and the blanks
// after it, without the blanks at its end, at most KEPT_TEXT_LENGTH characters of it.
class LineSketch {
public:
    // Takes the line's next characters (never its line end).
    void Append(std::string_view piece);

    // Characters taken so far.
    std::int64_t Read() const { return read_; }
    // True when the line holds nothing but blanks.
    bool Blank() const { return wordLength_ == 0; }
    // The line's first character that is no blank; '\0' for a blank line.
    char First() const { return wordLength_ > 0 ? word_[0] : '\0'; }
    // Where the word starts, 0-based, and how long it is.
    std::int64_t WordStart() const { return wordStart_; }
    std::int64_t WordLength() const { return wordLength_; }
    // The blank that ended the word, when text follows it.
    char WordEnd() const { return wordEnd_; }
    // Character `index` of the word; only the first PUZZLE_LINE_LENGTH + 1 are kept.
    char WordAt(std::int64_t index) const { return word_[static_cast<std::size_t>(index)]; }
    // Those characters, PUZZLE_LINE_LENGTH + 1 of them whatever the word's length.
    const char* Word() const { return word_.data(); }
    // The text after the word, empty when there is none.
    std::string_view Text() const { return std::string_view(text_).substr(0, textLength_); }
    // Whether the line holds only cells and grid separators, and how many cells it holds then
    // (counted up to 99); the first nine of them.
    bool OnlyCellsAndSeparators() const { return onlyCellsAndSeparators_; }
    std::int32_t Cells() const { return cells_; }
    const std::array<char, 9>& FirstCells() const { return firstCells_; }

private:
    enum class Part : std::uint8_t { Leading, Word, Between, Text };

    // The parts of a piece of the line: its cells, its word from `at` (to the blank after it,
    // returning where the line goes on), and its text.
    void TakeCells(std::string_view piece);
    std::size_t TakeWord(std::string_view piece, std::size_t at);
    void TakeText(std::string_view rest);

    Part part_ = Part::Leading;
    std::int64_t read_ = 0;
    std::int64_t wordStart_ = 0;
    std::int64_t wordLength_ = 0;
    std::array<char, PUZZLE_LINE_LENGTH + 1> word_{};
    char wordEnd_ = ' ';
    std::string text_;
    std::size_t textLength_ = 0;  // the text up to its last character that is no blank
    bool onlyCellsAndSeparators_ = true;
    std::int32_t cells_ = 0;
    std::array<char, 9> firstCells_{};
};

// What a line of input is.
struct PuzzleLine {
    enum class Kind {
        Skipped,  // blank, a comment starting with '#', or a title line starting with '%'
        Puzzle,   // 81 cells, then blanks and any text
        Rule,     // only grid separators: a rule between a grid's rows
        Row,      // only cells and separators, but for the 81 cells of a puzzle line: a grid's
                  // row when it holds nine cells
        Other,    // anything else
    };
    Kind kind = Kind::Skipped;
    PuzzleCells cells{};        // for a puzzle: 0 a blank, 1..9 a given; for a row its cells first
    std::int32_t rowCells = 0;  // for a row: how many cells it holds
    std::string text;           // for a puzzle: the text after its cells
    std::string fault;          // for a row and anything else: what is wrong with it as a line,
                                // e.g. "80 characters, not 81"
};

// What `line` is. A line that is not a puzzle line is told by its word: the blank that ends it
// when it is shorter than 81 characters and more follows, else its length when it is not 81
// characters, else the first character in it that is no cell.
PuzzleLine ReadPuzzleLine(const LineSketch& line);
