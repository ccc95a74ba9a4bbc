#include "app/puzzle_line.h"

#include <cstdio>
#include <optional>

#include "app/quoted_text.h"
#include "core/board.h"
#include "core/clash_rule.h"

namespace {

// The character as the user would name it: quoted as messages quote what the user gave when
// printable, else its byte value.
std::string NameOf(char ch) {
    if (IsPrintableAscii(ch)) return Quoted(std::string_view(&ch, 1));
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "byte 0x%02X",
                  static_cast<unsigned>(static_cast<unsigned char>(ch)));
    return text.data();
}

}  // namespace

PuzzleLine ReadPuzzleCells(const LineSketch& line) {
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
        if (!IsCellCharacter(ch)) {
            result.fault = NameOf(ch) + " in column " + std::to_string(i + 1);
            return result;
        }
        result.cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(CellValueOf(ch));
    }
    result.kind = PuzzleLine::Kind::Puzzle;
    return result;
}

void MarkClashingGivens(PuzzleLine& puzzle) {
    if (puzzle.kind != PuzzleLine::Kind::Puzzle) return;
    if (const std::optional<GivenClash> clash = FindGivenClash(puzzle.cells)) {
        puzzle.kind = PuzzleLine::Kind::Invalid;
        puzzle.fault = "givens clash: " + std::to_string(clash->digit) + " twice in " +
                       std::string(UnitName(clash->unit->kind)) + " " +
                       std::to_string(clash->unit->number);
    }
}

PuzzleLine ReadPuzzleLine(const LineSketch& line) {
    PuzzleLine result = ReadPuzzleCells(line);
    MarkClashingGivens(result);
    return result;
}
