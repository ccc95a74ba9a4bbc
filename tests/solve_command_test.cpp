// The solve command's stream loop: one answer line per puzzle line, the faults of lines that
// are not puzzles, the exit status, and how it reads and writes as it goes.
#include "app/solve_command.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/puzzle_cells.h"
#include "input/test_puzzles.h"
#include "tests/puzzle_texts.h"

namespace {

const std::string EASY(TestPuzzles[1]);

std::string WithCell(std::string puzzle, std::size_t column, char ch) {
    puzzle[column - 1] = ch;
    return puzzle;
}

// Givens at the cells numbered 1..81 in reading order, every other cell blank.
std::string Givens(std::initializer_list<std::pair<std::size_t, char>> cells) {
    std::string puzzle(81, '0');
    for (const auto& [cell, digit] : cells) puzzle[cell - 1] = digit;
    return puzzle;
}

struct SolveCase {
    const char* name;
    std::string input;
    std::string output;
    std::string errors;
    int status;
};

TEST(SolveCommandTest, AnswersEachLineInItsOrder) {
    const SolveCase cases[] = {
        // Puzzles that have a solution
        {"blanks as 0", EASY + "\n", EASY_SOLUTION + "\n", "", 0},
        {"blanks as .", WithDots(EASY) + "\n", EASY_SOLUTION + "\n", "", 0},
        {"CR LF line end", EASY + "\r\n", EASY_SOLUTION + "\n", "", 0},
        {"trailing blanks, tabs and CR", EASY + " \t \r\n", EASY_SOLUTION + "\n", "", 0},
        {"last line without a line end", EASY, EASY_SOLUTION + "\n", "", 0},
        {"the empty board", std::string(81, '0') + "\n", FIRST_GRID + "\n", "", 0},
        {"many solutions, the first one given in part",
         FIRST_GRID.substr(0, 9) + std::string(63, '.') + FIRST_GRID.substr(72) + "\n",
         FIRST_GRID + "\n", "", 0},
        {"a solved board", FIRST_GRID + "\n", FIRST_GRID + "\n", "", 0},
        // Lines that are skipped
        {"comment and blank lines", "# puzzles\n\n   \n\t\r\n" + EASY + "\n", EASY_SOLUTION + "\n",
         "", 0},
        {"a comment that looks like a puzzle", "#" + EASY.substr(1) + "\n", "", "", 0},
        {"no lines at all", "", "", "", 0},
        // Puzzles without a solution
        {"unsolvable", QUICK_DEAD_END + "\n", "unsolvable\n", "", 1},
        // Lines that are not puzzles
        {"80 characters", EASY.substr(1) + "\n", "invalid\n",
         "puzzles.txt:1: 80 characters, not 81\n", 2},
        {"82 characters", EASY + "0\n", "invalid\n", "puzzles.txt:1: 82 characters, not 81\n", 2},
        {"a leading blank", " " + EASY + "\n", "invalid\n",
         "puzzles.txt:1: 82 characters, not 81\n", 2},
        {"one character", "x\n", "invalid\n", "puzzles.txt:1: 1 character, not 81\n", 2},
        {"a letter", WithCell(EASY, 77, 'x') + "\n", "invalid\n",
         "puzzles.txt:1: 'x' in column 77\n", 2},
        {"a blank inside", WithCell(EASY, 10, ' ') + "\n", "invalid\n",
         "puzzles.txt:1: ' ' in column 10\n", 2},
        {"a CR inside", WithCell(EASY, 41, '\r') + "\n", "invalid\n",
         "puzzles.txt:1: byte 0x0D in column 41\n", 2},
        {"a byte above ASCII", WithCell(EASY, 1, '\xc3') + "\n", "invalid\n",
         "puzzles.txt:1: byte 0xC3 in column 1\n", 2},
        {"givens clash in a row", Givens({{1, '5'}, {5, '5'}}) + "\n", "invalid\n",
         "puzzles.txt:1: givens clash: 5 twice in row 1\n", 2},
        {"givens clash in a column", Givens({{3, '2'}, {75, '2'}}) + "\n", "invalid\n",
         "puzzles.txt:1: givens clash: 2 twice in column 3\n", 2},
        {"givens clash in a box", Givens({{61, '7'}, {81, '7'}}) + "\n", "invalid\n",
         "puzzles.txt:1: givens clash: 7 twice in box 9\n", 2},
        {"line numbers count skipped lines", "# a\n\n" + EASY + "\n" + EASY.substr(1) + "\n",
         EASY_SOLUTION + "\ninvalid\n", "puzzles.txt:4: 80 characters, not 81\n", 2},
        // Answers of every kind, in order
        {"solved and unsolvable", EASY + "\n" + QUICK_DEAD_END + "\n",
         EASY_SOLUTION + "\nunsolvable\n", "", 1},
        {"invalid among the others",
         QUICK_DEAD_END + "\n" + EASY + "x\n" + EASY + "\n" + WithCell(EASY, 2, 'o'),
         "unsolvable\ninvalid\n" + EASY_SOLUTION + "\ninvalid\n",
         "puzzles.txt:2: 82 characters, not 81\npuzzles.txt:4: 'o' in column 2\n", 2},
    };
    for (const SolveCase& c : cases) {
        std::istringstream input(c.input);
        std::ostringstream output;
        std::ostringstream errors;
        SolveTally tally;
        EXPECT_TRUE(SolveStream(input, "puzzles.txt", output, errors, tally)) << c.name;
        EXPECT_EQ(output.str(), c.output) << c.name;
        EXPECT_EQ(errors.str(), c.errors) << c.name;
        EXPECT_EQ(SolveStatus(tally), c.status) << c.name;
    }
}

TEST(SolveCommandTest, StatusTellsTheWorstOutcome) {
    struct Case {
        const char* name;
        SolveTally tally;
        int status;
    };
    const Case cases[] = {
        {"nothing read", {}, 0},
        {"all solved", {.solved = 3}, 0},
        {"one unsolvable", {.solved = 3, .unsolvable = 1}, 1},
        {"one invalid", {.solved = 3, .unsolvable = 1, .invalid = 1}, 2},
        {"an unreadable input", {.solved = 3, .unreadable = true}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(SolveStatus(c.tally), c.status) << c.name;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(SolveCommandTest, GeneratedPuzzlesGetTheirOnlySolutions) {
    std::ifstream data(TEST_DATA_DIR "/generated.txt");
    ASSERT_TRUE(data);
    std::string input;
    std::vector<std::string> solutions;
    for (std::string line; std::getline(data, line);) {
        if (line.empty() || line.front() == '#') continue;
        input += line.substr(0, 81) + "\n";
        solutions.push_back(line.substr(82, 81));
    }
    ASSERT_GT(solutions.size(), 100U);
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream errors;
    SolveTally tally;
    ASSERT_TRUE(SolveStream(in, "generated.txt", out, errors, tally));
    EXPECT_EQ(Lines(out.str()), solutions);
    EXPECT_EQ(errors.str(), "");
}

// What is wrong with `answer` as a solution of the puzzle line `puzzle`; empty when nothing.
std::string SolutionFault(const std::string& puzzle, const std::string& answer) {
    if (answer.size() != 81) return "not 81 characters";
    PuzzleCells cells{};
    for (std::size_t i = 0; i < 81; ++i) {
        if (answer[i] < '1' || answer[i] > '9') return "cell " + std::to_string(i + 1) + " blank";
        if (puzzle[i] != '.' && puzzle[i] != '0' && puzzle[i] != answer[i]) {
            return "given " + std::to_string(i + 1) + " changed";
        }
        cells[i] = static_cast<std::uint8_t>(answer[i] - '0');
    }
    return FindGivenClash(cells) ? "a digit twice in a unit" : "";
}

// The 17-clue collection as it is stored, header and CR LF line ends included, every 40th
// puzzle: each has one solution, so any full board that keeps the givens is it.
TEST(SolveCommandTest, SeventeenCluePuzzlesAreSolvedAsTheFileStands) {
    std::ifstream data(TEST_DATA_DIR "/puzzles17.txt", std::ios::binary);
    ASSERT_TRUE(data);
    std::string input;
    std::vector<std::string> puzzles;
    std::size_t number = 0;
    for (std::string line; std::getline(data, line);) {
        if (line.empty() || line.front() == '#') {
            input += line + "\n";
        } else if (number++ % 40 == 0) {
            input += line + "\n";
            puzzles.push_back(line.substr(0, 81));
        }
    }
    ASSERT_NE(input.find("\r\n"), std::string::npos) << "the collection has CR LF line ends";
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream errors;
    SolveTally tally;
    ASSERT_TRUE(SolveStream(in, "puzzles17.txt", out, errors, tally));
    const std::vector<std::string> answers = Lines(out.str());
    ASSERT_EQ(answers.size(), puzzles.size());
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        EXPECT_EQ(SolutionFault(puzzles[i], answers[i]), "") << puzzles[i] << "\n" << answers[i];
    }
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(SolveStatus(tally), 0);
}

// An input of `count` copies of `repeated` and then `tail`, made as it is read.
class GeneratedInput : public std::streambuf {
public:
    GeneratedInput(char repeated, std::int64_t count, std::string tail)
        : repeated_(repeated), left_(count), tail_(std::move(tail)) {}

protected:
    int_type underflow() override {
        if (left_ > 0) {
            const auto size = static_cast<std::int64_t>(chunk_.size());
            const std::int64_t take = left_ < size ? left_ : size;
            chunk_.assign(chunk_.size(), repeated_);
            left_ -= take;
            setg(chunk_.data(), chunk_.data(), chunk_.data() + take);
        } else if (!tailServed_) {
            tailServed_ = true;
            setg(tail_.data(), tail_.data(), tail_.data() + tail_.size());
        } else {
            return traits_type::eof();
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    char repeated_;
    std::int64_t left_;
    std::string tail_;
    bool tailServed_ = false;
    std::string chunk_ = std::string(4096, ' ');
};

TEST(SolveCommandTest, AnOverlongLineIsMeasuredNotKept) {
    const std::int64_t length = 20'000'000;
    GeneratedInput source('7', length, "\n" + EASY + "\n");
    std::istream input(&source);
    std::ostringstream output;
    std::ostringstream errors;
    SolveTally tally;
    ASSERT_TRUE(SolveStream(input, "long.txt", output, errors, tally));
    EXPECT_EQ(output.str(), "invalid\n" + EASY_SOLUTION + "\n");
    EXPECT_EQ(errors.str(), "long.txt:1: 20000000 characters, not 81\n");
}

TEST(SolveCommandTest, AnOverlongRunOfTrailingBlanksIsIgnored) {
    std::string tail = std::string(1'000'000, ' ') + "\t\r\n";
    GeneratedInput source(' ', 0, EASY + tail);
    std::istream input(&source);
    std::ostringstream output;
    std::ostringstream errors;
    SolveTally tally;
    ASSERT_TRUE(SolveStream(input, "blanks.txt", output, errors, tally));
    EXPECT_EQ(output.str(), EASY_SOLUTION + "\n");
    EXPECT_EQ(errors.str(), "");
}

// Output that reaches its reader only when flushed or when its small buffer is full.
class FlushedOutput : public std::streambuf {
public:
    FlushedOutput() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    const std::string& Delivered() const { return delivered_; }

protected:
    int_type overflow(int_type ch) override {
        sync();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override {
        delivered_.append(pbase(), pptr());
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return 0;
    }

private:
    std::array<char, 4096> buffer_{};
    std::string delivered_;
};

// Input that arrives in parts, with nothing ready between two parts, as from a pipe whose
// writer waits for each answer; it notes what had been delivered before each part.
class PacedInput : public std::streambuf {
public:
    PacedInput(std::vector<std::string> parts, const FlushedOutput& output)
        : parts_(std::move(parts)), output_(output) {}
    const std::vector<std::string>& DeliveredBeforeEachPart() const { return seen_; }

protected:
    int_type underflow() override {
        if (next_ == parts_.size()) return traits_type::eof();
        seen_.push_back(output_.Delivered());
        std::string& part = parts_[next_++];
        setg(part.data(), part.data(), part.data() + part.size());
        return traits_type::to_int_type(*gptr());
    }
    std::streamsize showmanyc() override { return 0; }

private:
    std::vector<std::string> parts_;
    const FlushedOutput& output_;
    std::size_t next_ = 0;
    std::vector<std::string> seen_;
};

TEST(SolveCommandTest, EachAnswerIsDeliveredBeforeInputIsAwaited) {
    FlushedOutput sink;
    // The second line arrives in two parts: no answer is due between them.
    PacedInput source({EASY + "\n", QUICK_DEAD_END.substr(0, 40), QUICK_DEAD_END.substr(40) + "\n"},
                      sink);
    std::istream input(&source);
    std::ostream output(&sink);
    std::ostringstream errors;
    SolveTally tally;
    ASSERT_TRUE(SolveStream(input, "pipe", output, errors, tally));
    const std::vector<std::string> expected = {"", EASY_SOLUTION + "\n", EASY_SOLUTION + "\n"};
    EXPECT_EQ(source.DeliveredBeforeEachPart(), expected);
    EXPECT_EQ(sink.Delivered(), EASY_SOLUTION + "\nunsolvable\n");
}

// Output whose reader goes away after `room` characters.
class ClosingOutput : public std::streambuf {
public:
    explicit ClosingOutput(std::size_t room) : room_(room) {}
    std::size_t Taken() const { return taken_; }

protected:
    int_type overflow(int_type ch) override {
        if (taken_ == room_) return traits_type::eof();
        ++taken_;
        return traits_type::not_eof(ch);
    }

private:
    std::size_t room_;
    std::size_t taken_ = 0;
};

TEST(SolveCommandTest, StopsReadingWhenOutputFails) {
    std::string lines;
    for (int i = 0; i < 1000; ++i) lines += EASY + "\n";
    std::istringstream input(lines);
    ClosingOutput sink(3 * 82 + 10);
    std::ostream output(&sink);
    std::ostringstream errors;
    SolveTally tally;
    EXPECT_FALSE(SolveStream(input, "many.txt", output, errors, tally));
    EXPECT_EQ(tally.solved, 4) << "the fourth answer is the one that failed";
    EXPECT_EQ(input.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in), 4 * 82)
        << "read on past the line whose answer failed";
    EXPECT_EQ(errors.str(), "");
}

}  // namespace
