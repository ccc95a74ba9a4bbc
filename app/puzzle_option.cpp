#include "app/puzzle_option.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "app/fd_streams.h"
#include "app/input_reader.h"
#include "app/puzzle_line.h"
#include "app/puzzle_reader.h"
#include "app/puzzle_record.h"
#include "app/quoted_text.h"

namespace {

constexpr std::string_view PROGRAM_PREFIX = "cellarithmics: ";
constexpr std::string_view OPTION_PREFIX = "cellarithmics: --puzzle: ";

// The PUZZLE that asks for a freshly made puzzle each run.
constexpr std::string_view NEW_PUZZLE = "new";

PuzzleOption Fault(std::string message) {
    PuzzleOption option;
    option.fault = std::move(message);
    return option;
}

PuzzleOption FileFault(std::string_view file, std::string_view what) {
    return Fault(std::string(PROGRAM_PREFIX) + Quoted(file) + ": " + std::string(what));
}

// The puzzle, or the fault of one that is not, named at `where`.
PuzzleOption Taken(PuzzleRecord& puzzle, std::string_view where) {
    MarkClashingGivens(puzzle);
    if (puzzle.kind == PuzzleRecord::Kind::Puzzle) {
        PuzzleOption option;
        option.read = true;
        option.cells = puzzle.cells;
        return option;
    }
    return Fault(std::string(where) + puzzle.fault);
}

// A file opened for reading, closed when it goes.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        error_ = fd_ < 0 ? errno : 0;
    }
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Fd() const { return fd_; }
    // The errno of the failed open, 0 when it opened.
    int Error() const { return error_; }

private:
    int fd_;
    int error_;
};

// The `wanted`-th puzzle of the open file, counting from 1, puzzle lines and grids alike, read
// as the solve command reads its inputs.
PuzzleOption NthPuzzle(const OpenFile& file, std::string_view name, std::int64_t wanted) {
    std::int64_t puzzles = 0;
    std::optional<PuzzleOption> found;
    // Keeps the puzzle when it is the one wanted; false once it is found.
    const auto take = [&](PuzzleRecord& puzzle) {
        if (++puzzles < wanted) return true;
        found = Taken(puzzle, Escaped(name) + ":" + std::to_string(puzzle.line) + ": ");
        return false;
    };
    FdReadBuffer source(file.Fd());
    const InputRead read = ReadPuzzles(source, take);
    // A failed read ends the input: the line it cut short is no line of the file.
    if (source.Error() != 0) return FileFault(name, std::strerror(source.Error()));
    if (found) return *found;
    if (read.end == InputEnd::Binary) return FileFault(name, BinaryInputFault(read.nulLine));
    if (puzzles == 0) return FileFault(name, "no puzzle");
    return FileFault(name, std::to_string(puzzles) + (puzzles == 1 ? " puzzle" : " puzzles") +
                               ", no puzzle " + std::to_string(wanted));
}

// "new", or "new:GRADE" with GRADE one of the grader's names.
PuzzleOption FreshPuzzleOption(std::string_view text) {
    PuzzleOption option;
    if (text.size() > NEW_PUZZLE.size()) {
        const std::string_view name = text.substr(NEW_PUZZLE.size() + 1);
        option.grade = ReadGradeName(name);
        if (!option.grade) {
            return Fault(std::string(OPTION_PREFIX) + Quoted(name) +
                         " is no grade: easy, medium, hard, expert or guess");
        }
    }
    option.read = true;
    option.fresh = true;
    return option;
}

// N of a text that ends in ":N", N a decimal number; none when it does not end so.
std::optional<std::int64_t> LineNumberAtEnd(std::string_view text, std::size_t colon) {
    const std::string_view digits = text.substr(colon + 1);
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    std::int64_t number = 0;
    for (const char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        number = number * 10 + (ch - '0');
    }
    return number;
}

// Why the text after the colon at `colon` is no N of FILE:N: "line number 'x' is no number",
// or, for a number of more digits than LineNumberAtEnd takes, "line number '...' is too large".
std::string LineNumberFault(std::string_view text, std::size_t colon) {
    const std::string_view after = text.substr(colon + 1);
    const bool digits =
        !after.empty() && after.find_first_not_of("0123456789") == std::string_view::npos;
    return "line number " + Quoted(after) + (digits ? " is too large" : " is no number");
}

// True when the text is meant as a puzzle line rather than a file name: its cells are as many
// as a puzzle line's, or it holds nothing but cells and blanks.
bool LooksLikeALine(const LineSketch& sketch, std::string_view text) {
    if (sketch.WordLength() == PUZZLE_LINE_LENGTH) return true;
    for (const char ch : text) {
        if (!IsReadCell(ch) && !IsLineBlank(ch)) return false;
    }
    return true;
}

}  // namespace

PuzzleOption ReadPuzzleOption(std::string_view text) {
    if (text == "-") {
        return Fault(std::string(OPTION_PREFIX) +
                     "standard input gives the keys; give a puzzle line or a FILE");
    }
    const OpenFile whole{std::string(text)};
    if (whole.Fd() >= 0) return NthPuzzle(whole, text, 1);
    if (text == NEW_PUZZLE || text.starts_with(std::string(NEW_PUZZLE) + ":")) {
        return FreshPuzzleOption(text);
    }

    const std::size_t colon = text.rfind(':');
    if (colon != std::string_view::npos && colon > 0) {
        const std::string_view name = text.substr(0, colon);
        if (const std::optional<std::int64_t> number = LineNumberAtEnd(text, colon)) {
            if (*number == 0) return FileFault(text, "puzzles count from 1");
            const OpenFile file{std::string(name)};
            if (file.Fd() < 0) return FileFault(name, std::strerror(file.Error()));
            return NthPuzzle(file, name, *number);
        }
        // FILE:N with a FILE that is there and an N that is not one: the N is what is wrong.
        const OpenFile named{std::string(name)};
        if (named.Fd() >= 0) return FileFault(name, LineNumberFault(text, colon));
    }

    LineSketch sketch;
    sketch.Append(text);
    if (!LooksLikeALine(sketch, text)) return FileFault(text, std::strerror(whole.Error()));
    // A text of blanks alone is no line to skip here: it is a line of the wrong length.
    const PuzzleLine line = ReadPuzzleLine(sketch);
    PuzzleRecord puzzle;
    if (line.kind == PuzzleLine::Kind::Puzzle) {
        puzzle.cells = line.cells;
        puzzle.cellsRead = true;
    } else {
        puzzle.kind = PuzzleRecord::Kind::Invalid;
        puzzle.fault = line.kind == PuzzleLine::Kind::Skipped ? "0 characters, not 81" : line.fault;
    }
    return Taken(puzzle, OPTION_PREFIX);
}
