#include "app/puzzle_line.h"

#include <cstdio>
#include <optional>

namespace {

// The character as the user would name it: quoted when printable, else its byte value.
std::string NameOf(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F) return std::string("'") + ch + "'";
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "byte 0x%02X", static_cast<unsigned>(byte));
    return text.data();
}

const char* UnitName(GivenClash::Unit unit) {
    switch (unit) {
        case GivenClash::Unit::Row:
            return "row";
        case GivenClash::Unit::Column:
            return "column";
        case GivenClash::Unit::Box:
            return "box";
    }
    return "unit";
}

}  // namespace

PuzzleLine ReadPuzzleLine(const LineSketch& line) {
    PuzzleLine result;
    if (IsSkipped(line)) return result;
    result.kind = PuzzleLine::Kind::Invalid;
    if (line.Length() != PUZZLE_LINE_LENGTH) {
        result.fault = std::to_string(line.Length()) +
                       (line.Length() == 1 ? " character" : " characters") + ", not 81";
        return result;
    }
    for (std::int64_t i = 0; i < PUZZLE_LINE_LENGTH; ++i) {
        const char ch = line.At(i);
        std::uint8_t cell = 0;
        if (ch >= '1' && ch <= '9') {
            cell = static_cast<std::uint8_t>(ch - '0');
        } else if (ch != '0' && ch != '.') {
            result.fault = NameOf(ch) + " in column " + std::to_string(i + 1);
            return result;
        }
        result.cells[static_cast<std::size_t>(i)] = cell;
    }
    if (const std::optional<GivenClash> clash = FindGivenClash(result.cells)) {
        result.fault = "givens clash: " + std::to_string(clash->digit) + " twice in " +
                       UnitName(clash->unit) + " " + std::to_string(clash->number);
        return result;
    }
    result.kind = PuzzleLine::Kind::Puzzle;
    return result;
}
