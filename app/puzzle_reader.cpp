/*
 * Sorts classified lines into puzzle records, with rows_ as the state: at zero a line goes to
 * Outside, otherwise a grid is open and its rows go to AddRow. Finished records leave through
 * take_, whose false travels back through Line and ends the reading. Finish must follow the last
 * line, or a grid still open would be lost.
 */
#include "app/puzzle_reader.h"

#include <cstddef>
#include <utility>

namespace {

constexpr std::int32_t GRID_ROWS = 9;

}  // namespace

bool PuzzleAssembler::Line(const LineSketch& line, std::int64_t number) {
    const PuzzleLine read = ReadPuzzleLine(line);
    if (rows_ == 0) return Outside(read, number);
    switch (read.kind) {
        case PuzzleLine::Kind::Rule:
            return true;
        case PuzzleLine::Kind::Row:
            return AddRow(read);
        case PuzzleLine::Kind::Skipped:
        case PuzzleLine::Kind::Puzzle:
        case PuzzleLine::Kind::Other:
            break;
    }
    // Anything else ends the grid before its ninth row, and is read as a line of its own.
    return HandOnGrid() && Outside(read, number);
}

bool PuzzleAssembler::Outside(const PuzzleLine& line, std::int64_t number) {
    switch (line.kind) {
        case PuzzleLine::Kind::Skipped:
        case PuzzleLine::Kind::Rule:
            return true;
        case PuzzleLine::Kind::Puzzle: {
            PuzzleRecord record;
            record.line = number;
            record.cells = line.cells;
            record.cellsRead = true;
            record.text = line.text;
            return take_(record);
        }
        case PuzzleLine::Kind::Row:
            // Only a full row can open a grid; a row of, say, eight cells falls through to the
            // invalid record below.
            if (line.rowCells == GRID_ROWS) {
                grid_ = PuzzleRecord();
                grid_.line = number;
                return AddRow(line);
            }
            break;
        case PuzzleLine::Kind::Other:
            break;
    }
    PuzzleRecord record;
    record.kind = PuzzleRecord::Kind::Invalid;
    record.line = number;
    record.fault = line.fault;
    return take_(record);
}

bool PuzzleAssembler::AddRow(const PuzzleLine& row) {
    // The first bad row sets the fault and later ones leave it. The row still counts towards the
    // nine, so the grid is used up as one record.
    if (row.rowCells != GRID_ROWS && grid_.fault.empty()) {
        grid_.fault = "grid row " + std::to_string(rows_ + 1) + " has " +
                      std::to_string(row.rowCells) + (row.rowCells == 1 ? " cell" : " cells") +
                      ", not 9";
    }
    for (std::size_t col = 0; col < 9; ++col) {
        grid_.cells[static_cast<std::size_t>(rows_) * 9 + col] = row.cells[col];
    }
    ++rows_;
    if (rows_ < GRID_ROWS) return true;
    return HandOnGrid();
}

bool PuzzleAssembler::HandOnGrid() {
    PuzzleRecord record = std::move(grid_);
    // A moved-from record has unspecified text, so it is replaced; rows_ keeps its value until the
    // message below has used it.
    grid_ = PuzzleRecord();
    // A row fault found earlier wins over the breaking off.
    if (rows_ < GRID_ROWS && record.fault.empty()) {
        record.fault = "the grid breaks off after " + std::to_string(rows_) +
                       (rows_ == 1 ? " row" : " rows") + " of 9";
    }
    rows_ = 0;
    if (record.fault.empty()) {
        record.cellsRead = true;
    } else {
        record.kind = PuzzleRecord::Kind::Invalid;
    }
    return take_(record);
}

bool PuzzleAssembler::Finish() { return rows_ == 0 || HandOnGrid(); }

InputRead ReadPuzzles(std::streambuf& source, const TakeRecord& take,
                      const BeforeBlock& beforeBlock) {
    PuzzleAssembler puzzles(take);
    const auto line = [&puzzles](const LineSketch& sketch, std::int64_t number) {
        return puzzles.Line(sketch, number);
    };
    const InputRead read = ReadInputLines(source, line, beforeBlock);
    // After a stop, Finish must not run: it could hand an open grid to a taker that has already
    // refused more.
    if (read.end == InputEnd::Stopped) return read;
    if (!puzzles.Finish()) return {InputEnd::Stopped};
    return read;
}
