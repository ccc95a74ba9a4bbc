#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/puzzle_record.h"
#include "core/puzzle_cells.h"

// How a solve run writes its answers.
enum class OutputFormat : std::uint8_t {
    Line,  // one line a puzzle: the answer, then what was asked for and the kept text
    Grid,  // a solution as nine rows with box rules, a blank line between puzzles
    Json,  // JSON Lines: one object a puzzle
    Csv,   // a header row, then one record a puzzle (RFC 4180)
};

// What a solve run answers besides the solution.
struct AnswerOptions {
    OutputFormat format = OutputFormat::Line;
    bool unique = false;          // whether the solution is the only one
    std::int64_t countLimit = 0;  // count the solutions up to this many; 0 counts none
    bool grade = false;           // how hard the puzzle is for a person
};

// How one puzzle came out.
struct PuzzleAnswer {
    enum class Status : std::uint8_t { Solved, Unsolvable, Invalid };
    Status status = Status::Invalid;
    PuzzleCells solution{};     // when solved: the first solution in reading order
    bool unique = false;        // when solved: it is the only one
    std::int64_t count = 0;     // with a count: the solutions, up to the limit
    bool countLimited = false;  // the count stopped at the limit: there may be more
    std::string_view grade;     // with a grade, when solved: "easy" to "guess", or "multiple"
};

// Appends what `format` writes for the puzzle `record` of the input `source` ("-" for standard
// input) that came out as `answer`.
void AppendAnswer(std::string& out, std::string_view source, const PuzzleRecord& record,
                  const PuzzleAnswer& answer, const AnswerOptions& options);

// What goes before the first answer: the header row of CSV, nothing for the other formats.
std::string AnswersHead(const AnswerOptions& options);
