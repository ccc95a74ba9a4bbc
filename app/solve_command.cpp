#include "app/solve_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/fd_streams.h"
#include "app/puzzle_line.h"
#include "core/exact_solver.h"

namespace {

constexpr std::string_view UNSOLVABLE_ANSWER = "unsolvable\n";
constexpr std::string_view INVALID_ANSWER = "invalid\n";

void Put(std::ostream& stream, std::string_view text) {
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Answers one finished line; false when `output` has failed.
bool AnswerLine(const LineSketch& sketch, std::string_view name, std::int64_t number,
                std::ostream& output, std::ostream& errors, SolveTally& tally) {
    const PuzzleLine line = ReadPuzzleLine(sketch);
    switch (line.kind) {
        case PuzzleLine::Kind::Skipped:
            return true;
        case PuzzleLine::Kind::Invalid: {
            ++tally.invalid;
            Put(output, INVALID_ANSWER);
            // The answer goes out first, so that both streams sent to one place stay in order.
            output.flush();
            std::string message(name);
            message += ':' + std::to_string(number) + ": " + line.fault + '\n';
            Put(errors, message);
            errors.flush();
            break;
        }
        case PuzzleLine::Kind::Puzzle: {
            PuzzleCells solution{};
            if (!FindFirstSolution(line.cells, solution)) {
                ++tally.unsolvable;
                Put(output, UNSOLVABLE_ANSWER);
                break;
            }
            ++tally.solved;
            std::array<char, PUZZLE_LINE_LENGTH + 1> digits{};
            for (std::size_t i = 0; i < solution.size(); ++i) {
                digits[i] = static_cast<char>('0' + solution[i]);
            }
            digits.back() = '\n';
            Put(output, std::string_view(digits.data(), digits.size()));
            break;
        }
    }
    return static_cast<bool>(output);
}

// The text of errno value `error`, as perror gives it.
std::string ErrorText(int error) { return std::strerror(error); }

}  // namespace

bool SolveStream(std::istream& input, std::string_view name, std::ostream& output,
                 std::ostream& errors, SolveTally& tally) {
    std::streambuf& source = *input.rdbuf();
    LineSketch line;
    std::int64_t number = 1;
    for (;;) {
        if (source.in_avail() <= 0) {
            output.flush();
            if (!output) return false;
        }
        const std::streambuf::int_type next = source.sbumpc();
        if (std::streambuf::traits_type::eq_int_type(next, std::streambuf::traits_type::eof())) {
            // A last line without its line end is a line all the same.
            return line.Read() == 0 || AnswerLine(line, name, number, output, errors, tally);
        }
        const char ch = std::streambuf::traits_type::to_char_type(next);
        if (ch != '\n') {
            line.Append(ch);
            continue;
        }
        if (!AnswerLine(line, name, number, output, errors, tally)) return false;
        line = LineSketch();
        ++number;
    }
}

int SolveStatus(const SolveTally& tally) {
    if (tally.invalid > 0 || tally.unreadable) return 2;
    return tally.unsolvable > 0 ? 1 : 0;
}

int RunSolveCommand(const std::vector<std::string>& files) {
    FdWriteBuffer outputBuffer(STDOUT_FILENO);
    FdWriteBuffer errorBuffer(STDERR_FILENO);
    std::ostream output(&outputBuffer);
    std::ostream errors(&errorBuffer);
    const std::vector<std::string> inputs = files.empty() ? std::vector<std::string>{"-"} : files;

    SolveTally tally;
    bool outputWorks = true;
    for (const std::string& file : inputs) {
        const bool standardInput = file == "-";
        const std::string_view name = standardInput ? STANDARD_INPUT_NAME : file;
        const int fd = standardInput ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            tally.unreadable = true;
            Put(errors, "cellarithmics: " + file + ": " + ErrorText(errno) + "\n");
            errors.flush();
            continue;
        }
        FdReadBuffer inputBuffer(fd);
        std::istream input(&inputBuffer);
        outputWorks = SolveStream(input, name, output, errors, tally);
        if (!standardInput) ::close(fd);
        if (!outputWorks) break;
        if (inputBuffer.Error() != 0) {
            tally.unreadable = true;
            output.flush();
            Put(errors, "cellarithmics: " + std::string(name) + ": " +
                            ErrorText(inputBuffer.Error()) + "\n");
            errors.flush();
        }
    }
    if (outputWorks) outputWorks = static_cast<bool>(output.flush());
    if (!outputWorks) {
        // A reader that stopped reading wanted no more; any other failure is told.
        if (outputBuffer.Error() != EPIPE) {
            Put(errors,
                "cellarithmics: standard output: " + ErrorText(outputBuffer.Error()) + "\n");
            errors.flush();
        }
        return 2;
    }
    return SolveStatus(tally);
}
