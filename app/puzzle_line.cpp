#include "app/puzzle_line.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "app/quoted_text.h"

#if defined(__SSE2__) && !defined(CELLARITHMICS_SCALAR_READING)
#include <emmintrin.h>
#define WITH_SSE2_READING 1
#endif

namespace {

// The most cells of a line that are counted: enough to tell a row of nine from any other.
constexpr std::int32_t COUNTED_CELLS = 99;

// What a byte is to a line, in one look-up rather than a test for each character: its value as a
// cell in the low four bits (0 for a blank cell), and the kinds it belongs to.
constexpr std::uint8_t VALUE_BITS = 0x0F;
constexpr std::uint8_t CELL = 0x10;       // IsReadCell
constexpr std::uint8_t SEPARATOR = 0x20;  // IsGridSeparator
constexpr std::uint8_t BLANK = 0x40;      // IsLineBlank
constexpr std::array<std::uint8_t, 256> KINDS = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (std::size_t byte = 0; byte < kinds.size(); ++byte) {
        const auto ch = static_cast<char>(byte);
        kinds[byte] = static_cast<std::uint8_t>(ReadCellValue(ch) | (IsReadCell(ch) ? CELL : 0) |
                                                (IsGridSeparator(ch) ? SEPARATOR : 0) |
                                                (IsLineBlank(ch) ? BLANK : 0));
    }
    return kinds;
}();

std::uint8_t KindOf(char ch) { return KINDS[static_cast<unsigned char>(ch)]; }

#ifdef WITH_SSE2_READING
// Sixteen characters at a time (SSE2 is in every x86-64 processor), the rest one by one: each
// vector below holds 0xFF in the bytes of its kind, the same kinds as KINDS.
constexpr std::size_t VECTOR_BYTES = 16;

__m128i Load(const char* chars) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars)); }

__m128i Equal(__m128i bytes, char ch) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(ch)); }

// The bytes '1'..'9' (signed compares: a byte from 0x80 up is below them all).
__m128i Givens(__m128i bytes) {
    return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0')),
                         _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
}

__m128i Cells(__m128i bytes) {
    return _mm_or_si128(
        _mm_or_si128(Givens(bytes), Equal(bytes, '0')),
        _mm_or_si128(Equal(bytes, '.'), _mm_or_si128(Equal(bytes, '_'), Equal(bytes, '*'))));
}

__m128i Blanks(__m128i bytes) {
    return _mm_or_si128(_mm_or_si128(Equal(bytes, ' '), Equal(bytes, '\t')), Equal(bytes, '\r'));
}

__m128i Separators(__m128i bytes) {
    const __m128i rules = _mm_or_si128(_mm_or_si128(Equal(bytes, '|'), Equal(bytes, '+')),
                                       _mm_or_si128(Equal(bytes, '-'), Equal(bytes, '=')));
    return _mm_or_si128(_mm_or_si128(Blanks(bytes), rules), Equal(bytes, ':'));
}

// Bit i for byte i of the vector of a kind.
std::uint32_t Mask(__m128i kind) { return static_cast<std::uint32_t>(_mm_movemask_epi8(kind)); }
#endif

// Where the first blank of `text` stands from `from` on, or with `blank` false its first
// character that is no blank; text.size() when there is none.
std::size_t FindBlank(std::string_view text, std::size_t from, bool blank) {
#ifdef WITH_SSE2_READING
    const std::uint32_t flip = blank ? 0 : 0xFFFF;
    for (; from + VECTOR_BYTES <= text.size(); from += VECTOR_BYTES) {
        const std::uint32_t found = Mask(Blanks(Load(text.data() + from))) ^ flip;
        if (found != 0) return from + static_cast<std::size_t>(std::countr_zero(found));
    }
#endif
    const std::uint8_t wanted = blank ? BLANK : 0;
    while (from < text.size() && (KindOf(text[from]) & BLANK) != wanted) ++from;
    return from;
}

// How many characters of a piece of a line are cells, and whether each is a cell or a grid
// separator.
struct CellCount {
    std::int64_t cells = 0;
    bool onlyCellsAndSeparators = true;
};

CellCount CountCells(std::string_view text) {
    CellCount count;
    std::size_t at = 0;
    std::uint32_t others = 0;  // a bit for a character that is neither
#ifdef WITH_SSE2_READING
    // Each byte of `counts` counts the cells in its lane, 255 vectors at most before the sum.
    constexpr std::size_t MOST_IN_A_LANE = 255;
    const __m128i zero = _mm_setzero_si128();
    while (at + VECTOR_BYTES <= text.size()) {
        __m128i counts = zero;
        for (std::size_t vectors = 0; vectors < MOST_IN_A_LANE && at + VECTOR_BYTES <= text.size();
             ++vectors, at += VECTOR_BYTES) {
            const __m128i bytes = Load(text.data() + at);
            const __m128i cells = Cells(bytes);
            counts = _mm_sub_epi8(counts, cells);  // a cell's 0xFF is -1
            others |= ~Mask(_mm_or_si128(cells, Separators(bytes))) & 0xFFFF;
        }
        const __m128i sums = _mm_sad_epu8(counts, zero);
        count.cells += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; at < text.size(); ++at) {
        const std::uint8_t kind = KindOf(text[at]);
        count.cells += (kind & CELL) != 0 ? 1 : 0;
        others |= (kind & (CELL | SEPARATOR)) == 0 ? 1 : 0;
    }
    count.onlyCellsAndSeparators = others == 0;
    return count;
}

// The values of the 81 cell characters at `chars` in `cells`; false when one is no cell.
bool ReadCells(const char* chars, PuzzleCells& cells) {
    std::size_t at = 0;
    std::uint32_t others = 0;
#ifdef WITH_SSE2_READING
    for (; at + VECTOR_BYTES <= cells.size(); at += VECTOR_BYTES) {
        const __m128i bytes = Load(chars + at);
        others |= ~Mask(Cells(bytes)) & 0xFFFF;
        const __m128i values =
            _mm_and_si128(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), Givens(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells.data() + at), values);
    }
#endif
    for (; at < cells.size(); ++at) {
        const std::uint8_t kind = KindOf(chars[at]);
        others |= (kind & CELL) == 0 ? 1 : 0;
        cells[at] = kind & VALUE_BITS;
    }
    return others == 0;
}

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
    TakeCells(piece);
    std::size_t at = 0;
    while (at < piece.size()) {
        switch (part_) {
            case Part::Leading:
                at = FindBlank(piece, at, false);
                if (at == piece.size()) break;
                part_ = Part::Word;
                wordStart_ = read_ + static_cast<std::int64_t>(at);
                break;
            case Part::Word:
                at = TakeWord(piece, at);
                break;
            case Part::Between:
                at = FindBlank(piece, at, false);
                if (at < piece.size()) part_ = Part::Text;
                break;
            case Part::Text:
                TakeText(piece.substr(at));
                at = piece.size();
                break;
        }
    }
    read_ += static_cast<std::int64_t>(piece.size());
}

void LineSketch::TakeCells(std::string_view piece) {
    // The first nine cells are looked for only until they are found.
    for (std::size_t at = 0, found = static_cast<std::size_t>(cells_);
         found < firstCells_.size() && at < piece.size(); ++at) {
        if ((KindOf(piece[at]) & CELL) != 0) firstCells_[found++] = piece[at];
    }
    const CellCount count = CountCells(piece);
    cells_ = static_cast<std::int32_t>(std::min<std::int64_t>(cells_ + count.cells, COUNTED_CELLS));
    onlyCellsAndSeparators_ = onlyCellsAndSeparators_ && count.onlyCellsAndSeparators;
}

std::size_t LineSketch::TakeWord(std::string_view piece, std::size_t at) {
    const std::size_t end = FindBlank(piece, at, true);
    const std::size_t length = end - at;
    const auto kept =
        static_cast<std::size_t>(std::min<std::int64_t>(wordLength_, std::ssize(word_)));
    piece.copy(word_.data() + kept, std::min(length, word_.size() - kept), at);
    wordLength_ += static_cast<std::int64_t>(length);
    if (end == piece.size()) return end;
    part_ = Part::Between;
    wordEnd_ = piece[end];
    return end + 1;
}

void LineSketch::TakeText(std::string_view rest) {
    const std::string_view kept = rest.substr(0, KEPT_TEXT_LENGTH - text_.size());
    std::size_t last = kept.size();  // just after the last character that is no blank
    while (last > 0 && (KindOf(kept[last - 1]) & BLANK) != 0) --last;
    if (last > 0) textLength_ = text_.size() + last;
    text_ += kept;
}

PuzzleLine ReadPuzzleLine(const LineSketch& line) {
    PuzzleLine result;
    if (line.Blank() || line.First() == '#' || line.First() == '%') return result;
    if (line.WordLength() == PUZZLE_LINE_LENGTH) {
        if (ReadCells(line.Word(), result.cells)) {
            result.kind = PuzzleLine::Kind::Puzzle;
            result.text = line.Text();
            return result;
        }
        result.cells = {};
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
