#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/puzzle_cells.h"

// Characters of a puzzle line: the 81 cells in reading order.
inline constexpr std::int64_t PUZZLE_LINE_LENGTH = 81;

// One line of input as it arrives, in constant space however long it grows: its first
// characters and its length.
class LineSketch {
public:
    // Takes the line's next characters (never its line end).
    void Append(std::string_view piece) {
        if (read_ < PUZZLE_LINE_LENGTH) {
            const auto room = static_cast<std::size_t>(PUZZLE_LINE_LENGTH - read_);
            piece.copy(head_.data() + read_, room < piece.size() ? room : piece.size());
        }
        const std::size_t last = piece.find_last_not_of(" \t\r");
        if (last != std::string_view::npos) length_ = read_ + static_cast<std::int64_t>(last) + 1;
        read_ += static_cast<std::int64_t>(piece.size());
    }

    // Characters taken so far, the ignored end included.
    std::int64_t Read() const { return read_; }
    // Characters up to the last one that is not a space, tab or CR: the line without the
    // blanks and carriage return that may end it.
    std::int64_t Length() const { return length_; }
    // Character `index` of the line; only the first PUZZLE_LINE_LENGTH are kept.
    char At(std::int64_t index) const { return head_[static_cast<std::size_t>(index)]; }

private:
    std::array<char, PUZZLE_LINE_LENGTH> head_{};
    std::int64_t read_ = 0;
    std::int64_t length_ = 0;
};

// What a line of input is to the solve command.
struct PuzzleLine {
    enum class Kind {
        Skipped,  // blank, or a comment starting with '#'
        Puzzle,   // 81 cells whose givens do not clash
        Invalid,  // anything else
    };
    Kind kind = Kind::Skipped;
    PuzzleCells cells{};  // for a puzzle: 0 a blank, 1..9 a given
    std::string fault;    // for an invalid line: what is wrong, e.g. "80 characters, not 81"
};

// Whether `line` is one the solve command passes over: blank, or a comment starting with '#'.
inline bool IsSkipped(const LineSketch& line) { return line.Length() == 0 || line.At(0) == '#'; }

// Reads `line` as a puzzle line: 81 characters, '1'-'9' a given and '0' or '.' a blank, ending
// in any run of spaces, tabs and CRs. The first fault found is told: the length, then the
// first character that is no cell, then the first clash of givens.
PuzzleLine ReadPuzzleLine(const LineSketch& line);

// ReadPuzzleLine without the look for clashing givens: for a caller that solves the puzzle
// first, since a solver finds no solution where givens clash, and only then asks
// MarkClashingGivens.
PuzzleLine ReadPuzzleCells(const LineSketch& line);

// Makes a puzzle whose givens clash invalid, its fault naming the first clash.
void MarkClashingGivens(PuzzleLine& puzzle);
