/*
 * Turns the outcome of one puzzle into text at the end of a string the caller owns, in one of four
 * formats. AppendAnswer picks the writer from options.format. The line and grid writers share
 * AppendMarks for the extras, and the grid writer hands puzzles without a solution to the line
 * writer; JSON and CSV also carry the source and line number. Nothing is kept between calls, but
 * AnswersHead and AppendCsv depend on each other: both must name the same columns in the same
 * order under the same options.
 */
#include "app/answer_format.h"

#include <array>
#include <cstddef>

#include "app/csv_text.h"
#include "app/json_text.h"
#include "print/hard_copy_page.h"

namespace {

// Seen only in JSON and CSV, since the line and grid formats show a solved puzzle by its solution.
constexpr std::string_view SOLVED = "solved";
constexpr std::string_view UNSOLVABLE = "unsolvable";
constexpr std::string_view INVALID = "invalid";

// The blanks before the hard copy's grid, which an answer's grid leaves out.
constexpr std::size_t PAGE_INDENT = 4;

std::string_view StatusName(PuzzleAnswer::Status status) {
    switch (status) {
        case PuzzleAnswer::Status::Solved:
            return SOLVED;
        case PuzzleAnswer::Status::Unsolvable:
            return UNSOLVABLE;
        case PuzzleAnswer::Status::Invalid:
            // Leaves the switch for the return below it, so a value outside the enum also reads as
            // invalid and every path returns a name.
            break;
    }
    return INVALID;
}

// The count as the line and grid formats write it: "12", or "1000+" when it stopped there.
std::string CountText(const PuzzleAnswer& answer) {
    return std::to_string(answer.count) + (answer.countLimited ? "+" : "");
}

// What follows the answer on its line: " unique" or " multiple", the count and the kept text,
// each after one blank, as far as they were asked for or kept.
void AppendMarks(std::string& out, const PuzzleRecord& record, const PuzzleAnswer& answer,
                 const AnswerOptions& options) {
    if (options.unique && answer.status == PuzzleAnswer::Status::Solved) {
        out += answer.unique ? " unique" : " multiple";
    }
    // Unlike the other marks, the count also follows an unsolvable puzzle: with a count of 0 the
    // line reads "unsolvable 0".
    if (options.countLimit > 0 && answer.status != PuzzleAnswer::Status::Invalid) {
        out += ' ';
        out += CountText(answer);
    }
    if (options.grade && answer.status == PuzzleAnswer::Status::Solved) {
        out += ' ';
        out += answer.grade;
    }
    if (!record.text.empty()) {
        out += ' ';
        out += record.text;
    }
}

void AppendLine(std::string& out, const PuzzleRecord& record, const PuzzleAnswer& answer,
                const AnswerOptions& options) {
    if (answer.status == PuzzleAnswer::Status::Solved) {
        out += CellsText(answer.solution, '0');
    } else {
        out += StatusName(answer.status);
    }
    AppendMarks(out, record, answer, options);
    out += '\n';
}

// A solution as the hard copy lays its grid out, without the page's indent; unsolvable and
// invalid as one line. Each puzzle starts with a blank line, which the writer leaves out before
// the first one.
void AppendGrid(std::string& out, const PuzzleRecord& record, const PuzzleAnswer& answer,
                const AnswerOptions& options) {
    out += '\n';
    // The blank line is already out, so an answer without a grid is still set apart from its
    // neighbours. AppendLine adds the marks and the line end itself.
    if (answer.status != PuzzleAnswer::Status::Solved) {
        AppendLine(out, record, answer, options);
        return;
    }
    // The hard copy's rule and bars, built here a row at a time: its page copies each line
    // character by character into a text field, which would double the cost of this format.
    const std::string_view rule = HARD_COPY_RULE.substr(PAGE_INDENT);
    // Loses the same indent as the rule, which keeps the two aligned. substr throws
    // std::out_of_range if the constant is shorter than PAGE_INDENT.
    const std::string_view bar = HARD_COPY_ROW_PREFIX.substr(PAGE_INDENT);
    out += rule;
    out += '\n';
    // Cells lie in reading order: row 4, column 5 is solution[41]. Bars open the row and follow
    // columns 2, 5 and 8; rules follow rows 2, 5 and 8.
    for (std::size_t row = 0; row < 9; ++row) {
        out += bar;
        for (std::size_t col = 0; col < 9; ++col) {
            out += static_cast<char>('0' + answer.solution[row * 9 + col]);
            if (col % 3 == 2) out += bar;
        }
        out += '\n';
        if (row % 3 == 2) {
            out += rule;
            out += '\n';
        }
    }

    // Built apart because each mark brings its own leading blank, which would indent this line.
    // Appending from position 1 drops it: " unique 12" becomes "unique 12".
    std::string marks;
    AppendMarks(marks, record, answer, options);
    if (!marks.empty()) {
        out.append(marks, 1);
        out += '\n';
    }
}

void AppendJson(std::string& out, std::string_view source, const PuzzleRecord& record,
                const PuzzleAnswer& answer, const AnswerOptions& options) {
    const bool solved = answer.status == PuzzleAnswer::Status::Solved;
    const bool invalid = answer.status == PuzzleAnswer::Status::Invalid;
    JsonObject object(out);
    object.String("source", source).Integer("line", record.line);
    // Depends on the cells having been read, not on the status, so an invalid record can still
    // show its puzzle.
    if (record.cellsRead) {
        object.String("puzzle", CellsText(record.cells, '.'));
    } else {
        object.Null("puzzle");
    }
    object.String("status", StatusName(answer.status));
    if (solved) {
        object.String("solution", CellsText(answer.solution, '0'));
    } else {
        object.Null("solution");
    }
    // "error" and "text" are left out when they don't apply, while the keys of a chosen option are
    // present for every puzzle, null where there is no value.
    if (invalid) object.String("error", record.fault);
    if (!record.text.empty()) object.String("text", record.text);
    if (options.unique) {
        if (invalid) {
            object.Null("unique");
        } else {
            // An unsolvable puzzle gives false here, where the line format writes no mark at all.
            object.Boolean("unique", solved && answer.unique);
        }
    }
    if (options.countLimit > 0) {
        if (invalid) {
            object.Null("count").Null("count_limited");
        } else {
            object.Integer("count", answer.count).Boolean("count_limited", answer.countLimited);
        }
    }
    if (options.grade) {
        if (solved) {
            object.String("grade", answer.grade);
        } else {
            object.Null("grade");
        }
    }
    object.End();
}

void AppendCsv(std::string& out, std::string_view source, const PuzzleRecord& record,
               const PuzzleAnswer& answer, const AnswerOptions& options) {
    const bool solved = answer.status == PuzzleAnswer::Status::Solved;
    const bool invalid = answer.status == PuzzleAnswer::Status::Invalid;
    // Each column gets a field in every branch, empty where there is no value, so all records
    // match the header's width: seven fields, plus one for unique, two for the count and one for
    // the grade.
    CsvRecord row(out);
    row.Field(source);
    row.Integer(record.line);
    row.Field(record.cellsRead ? CellsText(record.cells, '.') : "");
    row.Field(StatusName(answer.status));
    row.Field(solved ? CellsText(answer.solution, '0') : "");
    row.Field(invalid ? std::string_view(record.fault) : "");
    row.Field(record.text);
    if (options.unique) row.Field(invalid ? "" : (solved && answer.unique ? "true" : "false"));
    if (options.countLimit > 0) {
        if (invalid) {
            row.Field("");
        } else {
            row.Integer(answer.count);
        }
        row.Field(invalid ? "" : (answer.countLimited ? "true" : "false"));
    }
    if (options.grade) row.Field(solved ? answer.grade : "");
    row.End();
}

}  // namespace

void AppendAnswer(std::string& out, std::string_view source, const PuzzleRecord& record,
                  const PuzzleAnswer& answer, const AnswerOptions& options) {
    // A format without a case here would append nothing.
    switch (options.format) {
        case OutputFormat::Line:
            AppendLine(out, record, answer, options);
            return;
        case OutputFormat::Grid:
            AppendGrid(out, record, answer, options);
            return;
        case OutputFormat::Json:
            AppendJson(out, source, record, answer, options);
            return;
        case OutputFormat::Csv:
            AppendCsv(out, source, record, answer, options);
            return;
    }
}

// The empty result for the other formats lets a caller write the head without checking the format.
std::string AnswersHead(const AnswerOptions& options) {
    if (options.format != OutputFormat::Csv) return "";
    std::string head;
    CsvRecord row(head);
    for (const std::string_view name :
         {"source", "line", "puzzle", "status", "solution", "error", "text"}) {
        row.Field(name);
    }
    // These conditions mirror AppendCsv; a column added to one must be added to the other at the
    // same place, or values land under the wrong names.
    if (options.unique) row.Field("unique");
    if (options.countLimit > 0) {
        row.Field("count");
        row.Field("count_limited");
    }
    if (options.grade) row.Field("grade");
    row.End();
    return head;
}
