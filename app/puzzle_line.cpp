#include "app/puzzle_line.h"

#include <cstdio>

#include "app/quoted_text.h"

namespace {

// The most cells of a line that are counted: enough to tell a row of nine from any other.
constexpr std::int32_t COUNTED_CELLS = 99;

// The character as the user would name it: quoted as messages quote what the user gave when
// printable, else its byte value.
std::string NameOf(char ch) {
    if (IsPrintableAscii(ch)) return Quoted(std::string_view(&ch, 1));
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "byte 0x%02X",
                  static_cast<unsigned>(static_cast<unsigned char>(ch)));
    return text.data();
}

// What is wrong with `line` as a puzzle line, told by its word.
std::string LineFault(const LineSketch& line) {
    const std::int64_t length = line.WordLength();
    // A blank among the cells, as a typo makes it, is named where it stands.
    if (length < PUZZLE_LINE_LENGTH && !line.Text().empty()) {
        return NameOf(line.WordEnd()) + " in column " +
               std::to_string(line.WordStart() + length + 1);
    }
    if (length != PUZZLE_LINE_LENGTH) {
        return std::to_string(length) + (length == 1 ? " character" : " characters") + ", not 81";
    }
    for (std::int64_t i = 0; i < PUZZLE_LINE_LENGTH; ++i) {
        if (!IsReadCell(line.WordAt(i))) {
            return NameOf(line.WordAt(i)) + " in column " +
                   std::to_string(line.WordStart() + i + 1);
        }
    }
    return "";
}

}  // namespace

void LineSketch::Append(std::string_view piece) {
    for (const char ch : piece) Take(ch);
}

void LineSketch::Take(char ch) {
    const bool blank = IsLineBlank(ch);
    if (IsReadCell(ch)) {
        if (cells_ < 9) firstCells_[static_cast<std::size_t>(cells_)] = ch;
        if (cells_ < COUNTED_CELLS) ++cells_;
    } else if (!IsGridSeparator(ch)) {
        onlyCellsAndSeparators_ = false;
    }
    switch (part_) {
        case Part::Leading:
            if (blank) break;
            part_ = Part::Word;
            wordStart_ = read_;
            [[fallthrough]];
        case Part::Word:
            if (blank) {
                part_ = Part::Between;
                wordEnd_ = ch;
                break;
            }
            if (wordLength_ < PUZZLE_LINE_LENGTH + 1) {
                word_[static_cast<std::size_t>(wordLength_)] = ch;
            }
            ++wordLength_;
            break;
        case Part::Between:
            if (blank) break;
            part_ = Part::Text;
            [[fallthrough]];
        case Part::Text:
            if (text_.size() < KEPT_TEXT_LENGTH) {
                text_ += ch;
                if (!blank) textLength_ = text_.size();
            }
            break;
    }
    ++read_;
}

PuzzleLine ReadPuzzleLine(const LineSketch& line) {
    PuzzleLine result;
    if (line.Blank() || line.First() == '#' || line.First() == '%') return result;
    if (line.WordLength() == PUZZLE_LINE_LENGTH) {
        bool cells = true;
        for (std::int64_t i = 0; i < PUZZLE_LINE_LENGTH && cells; ++i)
            cells = IsReadCell(line.WordAt(i));
        if (cells) {
            result.kind = PuzzleLine::Kind::Puzzle;
            for (std::int64_t i = 0; i < PUZZLE_LINE_LENGTH; ++i) {
                result.cells[static_cast<std::size_t>(i)] = ReadCellValue(line.WordAt(i));
            }
            result.text = line.Text();
            return result;
        }
    }
    result.fault = LineFault(line);
    if (!line.OnlyCellsAndSeparators()) {
        result.kind = PuzzleLine::Kind::Other;
    } else if (line.Cells() == 0) {
        result.kind = PuzzleLine::Kind::Rule;
    } else {
        result.kind = PuzzleLine::Kind::Row;
        result.rowCells = line.Cells();
        const std::size_t kept = line.Cells() < 9 ? static_cast<std::size_t>(line.Cells()) : 9;
        for (std::size_t i = 0; i < kept; ++i)
            result.cells[i] = ReadCellValue(line.FirstCells()[i]);
    }
    return result;
}
