/*
 * Reads one line of input character by character and decides what kind of line it is.
 * ReadLineOneByOne feeds each character to Reading, whose parts follow one another from the
 * leading blanks to the text after the first word. The gathered state is then copied into a
 * ReferenceLine, and KindOf judges that copy, asking LineFault to word what is wrong with a line
 * that is no puzzle.
 */
#include "tests/reference/line_reading_reference.h"

#include <cstddef>
#include <cstdio>

#include "app/quoted_text.h"

namespace {

// The count of cells stops here: a line with 150 cells reports 99.
constexpr std::int32_t COUNTED_CELLS = 99;

// A line moves through these in order and never back, so a blank after the first word ends it for
// good.
enum class Part : std::uint8_t { Leading, Word, Between, Text };

// The sketch's state as each character changes it.
struct Reading {
    ReferenceLine line;
    Part part = Part::Leading;
    std::array<char, PUZZLE_LINE_LENGTH + 1> word{};
    std::string text;
    // The length of `text` up to its last character that is no blank; cutting there drops trailing
    // blanks but keeps those between words.
    std::size_t textLength = 0;

    void Take(char ch) {
        const bool blank = IsLineBlank(ch);
        if (IsReadCell(ch)) {
            if (line.cells < 9) line.firstCells[static_cast<std::size_t>(line.cells)] = ch;
            if (line.cells < COUNTED_CELLS) ++line.cells;
        } else if (!IsGridSeparator(ch)) {
            line.onlyCellsAndSeparators = false;
        }
        switch (part) {
            case Part::Leading:
                if (blank) break;
                part = Part::Word;
                // `read` is raised only at the end of Take, so here it is still the index of this
                // character, counted from 0.
                line.wordStart = line.read;
                [[fallthrough]];
            case Part::Word:
                if (blank) {
                    part = Part::Between;
                    line.wordEnd = ch;
                    break;
                }
                // The length goes on counting after the array is full, so a word of 200 characters
                // reports 200 though only its start is kept.
                if (line.wordLength < PUZZLE_LINE_LENGTH + 1) {
                    word[static_cast<std::size_t>(line.wordLength)] = ch;
                }
                ++line.wordLength;
                break;
            case Part::Between:
                if (blank) break;
                part = Part::Text;
                [[fallthrough]];
            case Part::Text:
                if (text.size() < KEPT_TEXT_LENGTH) {
                    text += ch;
                    if (!blank) textLength = text.size();
                }
                break;
        }
        ++line.read;
    }
};

std::string NameOf(char ch) {
    if (IsPrintableAscii(ch)) return Quoted(std::string_view(&ch, 1));
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "byte 0x%02X",
                  static_cast<unsigned>(static_cast<unsigned char>(ch)));
    return name.data();
}

std::string LineFault(const ReferenceLine& line) {
    const std::int64_t length = line.wordLength;
    // A short word with text after it was cut by a blank, and that blank is the fault. A word of 5
    // characters from index 2 is cut at index 7, named as column 8.
    if (length < PUZZLE_LINE_LENGTH && !line.text.empty()) {
        return NameOf(line.wordEnd) + " in column " + std::to_string(line.wordStart + length + 1);
    }
    if (length != PUZZLE_LINE_LENGTH) {
        return std::to_string(length) + (length == 1 ? " character" : " characters") + ", not 81";
    }
    for (std::size_t i = 0; i < 81; ++i) {
        if (!IsReadCell(line.word[i])) {
            return NameOf(line.word[i]) + " in column " +
                   std::to_string(line.wordStart + static_cast<std::int64_t>(i) + 1);
        }
    }
    return "";
}

PuzzleLine KindOf(const ReferenceLine& line) {
    PuzzleLine result;
    if (line.blank || line.first == '#' || line.first == '%') return result;
    if (line.wordLength == PUZZLE_LINE_LENGTH) {
        bool cells = true;
        for (std::size_t i = 0; i < 81 && cells; ++i) cells = IsReadCell(line.word[i]);
        if (cells) {
            result.kind = PuzzleLine::Kind::Puzzle;
            for (std::size_t i = 0; i < 81; ++i) result.cells[i] = ReadCellValue(line.word[i]);
            result.text = line.text;
            return result;
        }
    }
    result.fault = LineFault(line);
    if (!line.onlyCellsAndSeparators) {
        result.kind = PuzzleLine::Kind::Other;
    } else if (line.cells == 0) {
        result.kind = PuzzleLine::Kind::Rule;
    } else {
        result.kind = PuzzleLine::Kind::Row;
        result.rowCells = line.cells;
        // `cells` can count up to 99, but only nine characters were kept.
        const std::size_t kept = line.cells < 9 ? static_cast<std::size_t>(line.cells) : 9;
        for (std::size_t i = 0; i < kept; ++i) result.cells[i] = ReadCellValue(line.firstCells[i]);
    }
    return result;
}

}  // namespace

ReferenceLine ReadLineOneByOne(std::string_view line) {
    Reading reading;
    for (const char ch : line) reading.Take(ch);
    ReferenceLine read = reading.line;
    read.blank = read.wordLength == 0;
    read.first = read.wordLength > 0 ? reading.word[0] : '\0';
    const auto kept = static_cast<std::size_t>(
        read.wordLength < PUZZLE_LINE_LENGTH + 1 ? read.wordLength : PUZZLE_LINE_LENGTH + 1);
    read.word.assign(reading.word.data(), kept);
    read.text = reading.text.substr(0, reading.textLength);
    // KindOf reads `blank`, `first`, `word` and `text`, so it must come after they are set.
    read.line = KindOf(read);
    return read;
}
