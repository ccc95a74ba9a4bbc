// The solve command's stream loop: one answer line per puzzle line, the faults of lines that
// are not puzzles, the exit status, and how it reads and writes as it goes.
#include "app/solve_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/clash_rule.h"
#include "core/puzzle_cells.h"
#include "input/test_puzzles.h"
#include "test_support.h"
#include "tests/puzzle_texts.h"
#include "tests/support/solve_stream.h"

namespace {

// Feeds made-up inputs to the solve command's stream loop and compares its answers, messages and
// exit status with the text due. Most tests use string streams; where timing, size or failure
// matters, small stream buffers take their place. PacedInput and FlushedOutput work as a pair:
// before it hands over a part, PacedInput waits for FlushedOutput to have received the answers
// due, and it records what it saw. A new SolveTally goes into each run, and SolveStatus turns it
// into the exit status.
const std::string EASY(TestPuzzles[1]);

// Works on its own copy, so EASY stays as it is. The column counts from 1, as the messages do:
// column 77 is index 76. It must lie within the text.
std::string WithCell(std::string puzzle, std::size_t column, char ch) {
    puzzle[column - 1] = ch;
    return puzzle;
}

// Givens at the cells numbered 1..81 in reading order, every other cell blank.
std::string Givens(std::initializer_list<std::pair<std::size_t, char>> cells) {
    // Cell n lies in row (n - 1) / 9 + 1 and column (n - 1) % 9 + 1. Cell 75 is row 9, column 3;
    // cells 61 and 81 are opposite corners of box 9, sharing no row or column, so only the box can
    // clash.
    std::string puzzle(81, '0');
    for (const auto& [cell, digit] : cells) puzzle[cell - 1] = digit;
    return puzzle;
}

// Three bytes. A mark that is not passed over counts as part of its line, so a full puzzle behind
// one has 84 characters, 81 + 3.
const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// `count` copies of `line`, each with its line end.
std::string ManyLines(const std::string& line, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += line + "\n";
    return lines;
}

struct SolveCase {
    const char* name;
    std::string input;
    std::string output;
    std::string errors;
    // 0 when no line was unsolvable or invalid, 1 when an unsolvable puzzle was the worst, 2 when
    // a line was invalid or the input was binary.
    int status;
};

TEST(SolveCommandTest, AnswersEachLineInItsOrder) {
    // Skipped lines leave nothing in the output but still count in the line numbers of the errors.
    // Those errors name puzzles.txt because the loop below passes that name; the two must change
    // together.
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
        {"a leading blank", " " + EASY + "\n", EASY_SOLUTION + "\n", "", 0},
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
        // A UTF-8 byte-order mark, passed over at the start only
        {"a byte-order mark", BYTE_ORDER_MARK + EASY + "\n", EASY_SOLUTION + "\n", "", 0},
        {"a byte-order mark before a comment", BYTE_ORDER_MARK + "# puzzles\n" + EASY + "\n",
         EASY_SOLUTION + "\n", "", 0},
        {"a byte-order mark alone", BYTE_ORDER_MARK, "", "", 0},
        {"a byte-order mark on the second line", EASY + "\n" + BYTE_ORDER_MARK + EASY + "\n",
         EASY_SOLUTION + "\ninvalid\n", "puzzles.txt:2: 84 characters, not 81\n", 2},
        {"two byte-order marks", BYTE_ORDER_MARK + BYTE_ORDER_MARK + EASY + "\n", "invalid\n",
         "puzzles.txt:1: 84 characters, not 81\n", 2},
        {"the start of a mark and then a puzzle", "\xEF\xBB" + EASY + "\n", "invalid\n",
         "puzzles.txt:1: 83 characters, not 81\n", 2},
        {"the start of a mark alone", "\xEF\xBB", "invalid\n",
         "puzzles.txt:1: 2 characters, not 81\n", 2},
        // Binary input: a NUL byte anywhere in what one read gives
        {"a NUL byte in the only line", WithCell(EASY, 30, '\0') + "\n", "",
         "cellarithmics: 'puzzles.txt': binary file, skipped (a NUL byte on line 1)\n", 2},
        {"a NUL byte after good lines", EASY + "\n# c\n" + EASY + "\n" + std::string(1, '\0'),
         EASY_SOLUTION + "\n" + EASY_SOLUTION + "\n",
         "cellarithmics: 'puzzles.txt': binary file, skipped (a NUL byte on line 4)\n", 2},
        {"a NUL byte before many lines of text",
         std::string("\x7f"
                     "ELF\x02\x01\x01") +
             std::string(1, '\0') + ManyLines(EASY, 300),
         "", "cellarithmics: 'puzzles.txt': binary file, skipped (a NUL byte on line 1)\n", 2},
    };
    // One job and three must give the same bytes. The braces in {jobs} set only the first option;
    // the others keep their defaults.
    for (const std::int32_t jobs : {1, 3}) {
        for (const SolveCase& c : cases) {
            std::istringstream input(c.input);
            std::ostringstream output;
            std::ostringstream errors;
            SolveTally tally;
            // True is due for invalid and binary input as well: what was wrong with it shows in
            // the errors and the tally. A failed output is what gives false.
            EXPECT_TRUE(SolveStream(input, "puzzles.txt", output, errors, {jobs}, tally))
                << c.name << ", jobs " << jobs;
            EXPECT_EQ(output.str(), c.output) << c.name << ", jobs " << jobs;
            EXPECT_EQ(errors.str(), c.errors) << c.name << ", jobs " << jobs;
            EXPECT_EQ(SolveStatus(tally), c.status) << c.name << ", jobs " << jobs;
        }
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

// A final line end adds no empty entry, and empty text gives none at all, so the number of entries
// is the number of answer lines.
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
        // A data line holds the puzzle at indices 0 to 80, a separator at 81 and the solution from
        // 82 to 162. Only the puzzle goes into the input.
        input += line.substr(0, 81) + "\n";
        solutions.push_back(line.substr(82, 81));
    }
    // Without this, a data file of nothing but comments would compare two empty lists and pass.
    ASSERT_GT(solutions.size(), 100U);
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream errors;
    SolveTally tally;
    ASSERT_TRUE(SolveStream(in, "generated.txt", out, errors, {}, tally));
    EXPECT_EQ(Lines(out.str()), solutions);
    EXPECT_EQ(errors.str(), "");
}

// What is wrong with `answer` as a solution of the puzzle line `puzzle`; empty when nothing.
std::string SolutionFault(const std::string& puzzle, const std::string& answer) {
    // The length comes first because the loop reads indices 0 to 80. An answer such as
    // "unsolvable" stops here.
    if (answer.size() != 81) return "not 81 characters";
    PuzzleCells cells{};
    for (std::size_t i = 0; i < 81; ++i) {
        if (answer[i] < '1' || answer[i] > '9') return "cell " + std::to_string(i + 1) + " blank";
        if (puzzle[i] != '.' && puzzle[i] != '0' && puzzle[i] != answer[i]) {
            return "given " + std::to_string(i + 1) + " changed";
        }
        cells[i] = static_cast<std::uint8_t>(answer[i] - '0');
    }
    // The board is full by now, so if no digit stands twice in a unit, each row, column and box
    // holds 1 to 9 and the answer is a solution.
    return FindGivenClash(cells) ? "a digit twice in a unit" : "";
}

// The 17-clue collection as it is stored, header and CR LF line ends included, every 40th
// puzzle: each has one solution, so any full board that keeps the givens is it.
TEST(SolveCommandTest, SeventeenCluePuzzlesAreSolvedAsTheFileStands) {
    // Binary mode keeps the CR of each line end on platforms whose text mode would drop it.
    std::ifstream data(TEST_DATA_DIR "/puzzles17.txt", std::ios::binary);
    ASSERT_TRUE(data);
    std::string input;
    std::vector<std::string> puzzles;
    // Counts puzzle lines only, so puzzles 0, 40, 80 and so on are taken wherever the comments
    // stand.
    std::size_t number = 0;
    for (std::string line; std::getline(data, line);) {
        if (line.empty() || line.front() == '#') {
            input += line + "\n";
        } else if (number++ % 40 == 0) {
            // getline takes off only the LF; a CR is still at the end of the line and goes into
            // the input with it.
            input += line + "\n";
            puzzles.push_back(line.substr(0, 81));
        }
    }
    // With plain LF ends the rest of the test could still pass, but it would no longer cover CR
    // LF.
    ASSERT_NE(input.find("\r\n"), std::string::npos) << "the collection has CR LF line ends";
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream errors;
    SolveTally tally;
    ASSERT_TRUE(SolveStream(in, "puzzles17.txt", out, errors, {}, tally));
    const std::vector<std::string> answers = Lines(out.str());
    // Has to end the test on a mismatch, since the loop below uses one index for both lists.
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
    // The tail needs at least one character, because underflow returns the first character of what
    // it serves. A count of 0 goes straight to the tail.
    GeneratedInput(char repeated, std::int64_t count, std::string tail)
        : repeated_(repeated), left_(count), tail_(std::move(tail)) {}

protected:
    // The stream calls this whenever it has used up what was served last. It gets blocks of up to
    // 4096 repeated characters, then the tail once, then the end of input, so memory does not grow
    // with the count. For 20,000,000 characters that is 4882 full blocks and one of 3328.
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
    // The blanks only give the chunk its size; underflow overwrites them before it serves a block.
    std::string chunk_ = std::string(4096, ' ');
};

// The message needs the full length and the next puzzle its answer, so the loop must count up to
// the line end and start afresh there.
TEST(SolveCommandTest, AnOverlongLineIsMeasuredNotKept) {
    const std::int64_t length = 20'000'000;
    GeneratedInput source('7', length, "\n" + EASY + "\n");
    std::istream input(&source);
    std::ostringstream output;
    std::ostringstream errors;
    SolveTally tally;
    ASSERT_TRUE(SolveStream(input, "long.txt", output, errors, {}, tally));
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
    ASSERT_TRUE(SolveStream(input, "blanks.txt", output, errors, {}, tally));
    EXPECT_EQ(output.str(), EASY_SOLUTION + "\n");
    EXPECT_EQ(errors.str(), "");
}

// Output that reaches its reader only when flushed or when its small buffer is full; what has
// been delivered can be watched from another thread.
class FlushedOutput : public std::streambuf {
public:
    FlushedOutput() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    std::string Delivered() const {
        const std::lock_guard lock(mutex_);
        return delivered_;
    }
    // Waits up to `limit` for what has been delivered to be `text`; gives what it is then.
    std::string AwaitDelivered(const std::string& text, std::chrono::milliseconds limit) const {
        std::unique_lock lock(mutex_);
        // The condition is tested before waiting, so text already delivered returns at once, and
        // again after each wake-up. It asks for equality, so output that has gone beyond `text`
        // waits out the whole limit.
        delivery_.wait_for(lock, limit, [&] { return delivered_ == text; });
        return delivered_;
    }

protected:
    // Runs when the buffer is full. sync must come first to make room for the character that did
    // not fit; eof means there is none to store.
    int_type overflow(int_type ch) override {
        sync();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    // Moves the gathered characters to delivered_ and wakes the watcher once the lock is released.
    // Without the setp that follows, the next flush would deliver the same characters again.
    int sync() override {
        {
            const std::lock_guard lock(mutex_);
            delivered_.append(pbase(), pptr());
        }
        delivery_.notify_all();
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return 0;
    }

private:
    // Larger than the few answers these tests write, so they reach delivered_ only through a
    // flush.
    std::array<char, 4096> buffer_{};
    // Guards delivered_, which both sides use, but not buffer_. It is mutable so that the const
    // watchers can lock it.
    mutable std::mutex mutex_;
    mutable std::condition_variable delivery_;
    std::string delivered_;
};

// One part of a paced input, and what its writer waits to have read before it sends it.
struct Pace {
    std::string part;
    // The whole output due by then, not just what is new since the part before.
    std::string awaited;
};

// Input that arrives in parts, with nothing ready between two parts, as from a pipe whose
// writer waits for the answers it is due before it sends more; it notes what had been
// delivered when it gave each part, after waiting a while for what was due.
class PacedInput : public std::streambuf {
public:
    PacedInput(std::vector<Pace> paces, const FlushedOutput& output)
        : paces_(std::move(paces)), output_(output) {}
    const std::vector<std::string>& DeliveredBeforeEachPart() const { return seen_; }
    std::vector<std::string> Awaited() const {
        std::vector<std::string> awaited;
        for (const Pace& pace : paces_) awaited.push_back(pace.awaited);
        return awaited;
    }

protected:
    // Each call gives one part. If the output due does not come within 20 seconds, the part is
    // given all the same and the shortfall stays in seen_, so the test fails instead of hanging.
    int_type underflow() override {
        if (next_ == paces_.size()) return traits_type::eof();
        // A reference, not a copy: the stream reads straight from this text, which must stay in
        // place until it is used up.
        Pace& pace = paces_[next_++];
        seen_.push_back(output_.AwaitDelivered(pace.awaited, std::chrono::seconds(20)));
        setg(pace.part.data(), pace.part.data(), pace.part.data() + pace.part.size());
        return traits_type::to_int_type(*gptr());
    }
    // A reader that asks in_avail between two parts learns that nothing is known to be ready, so
    // its next read may block.
    std::streamsize showmanyc() override { return 0; }

private:
    std::vector<Pace> paces_;
    // Not owned, so the sink has to be declared before the input and outlive it.
    const FlushedOutput& output_;
    std::size_t next_ = 0;
    std::vector<std::string> seen_;
};

// If the loop held back an answer until more input came, a writer that waits for that answer
// before sending more would wait for ever, and so would the loop.
TEST(SolveCommandTest, EachAnswerIsDeliveredBeforeInputIsAwaited) {
    for (const std::int32_t jobs : {1, 4}) {
        FlushedOutput sink;
        // The second line arrives in two parts: no answer is due between them.
        PacedInput source({{EASY + "\n", ""},
                           {QUICK_DEAD_END.substr(0, 40), EASY_SOLUTION + "\n"},
                           {QUICK_DEAD_END.substr(40) + "\n", EASY_SOLUTION + "\n"}},
                          sink);
        std::istream input(&source);
        std::ostream output(&sink);
        std::ostringstream errors;
        SolveTally tally;
        ASSERT_TRUE(SolveStream(input, "pipe", output, errors, {jobs}, tally)) << "jobs " << jobs;
        EXPECT_EQ(source.DeliveredBeforeEachPart(), source.Awaited()) << "jobs " << jobs;
        // The test never flushes the output itself, so the last answer can be here only if
        // SolveStream flushed before it returned.
        EXPECT_EQ(sink.Delivered(), EASY_SOLUTION + "\nunsolvable\n") << "jobs " << jobs;
    }
}

// The NUL ends the answers: neither the broken second line nor the good puzzle behind it in the
// same part gets one, while the answer already delivered stays.
TEST(SolveCommandTest, ANulByteInALaterReadKeepsTheAnswersGivenBeforeIt) {
    FlushedOutput sink;
    // The NUL stands in the second line, which started in the read before.
    PacedInput source({{EASY + "\n", ""},
                       {EASY.substr(0, 40), EASY_SOLUTION + "\n"},
                       {"x" + std::string(1, '\0') + "\n" + EASY + "\n", EASY_SOLUTION + "\n"}},
                      sink);
    std::istream input(&source);
    std::ostream output(&sink);
    std::ostringstream errors;
    SolveTally tally;
    ASSERT_TRUE(SolveStream(input, "pipe.bin", output, errors, {2}, tally));
    EXPECT_EQ(source.DeliveredBeforeEachPart(), source.Awaited());
    EXPECT_EQ(sink.Delivered(), EASY_SOLUTION + "\n");
    EXPECT_EQ(errors.str(),
              "cellarithmics: 'pipe.bin': binary file, skipped (a NUL byte on line 2)\n");
    EXPECT_EQ(SolveStatus(tally), 2);
}

// A fault of one line starts with the bare name; a message about the whole input puts the name in
// quotes, except for standard input. In both, control characters become \x and two hex digits, so
// a name cannot break a message into two lines.
TEST(SolveCommandTest, NamesTheInputAsTheCommandLineGaveIt) {
    struct Case {
        const char* name;
        std::string file;
        std::string input;
        std::string errors;
    };
    const std::string invalid = "x\n";
    const std::string binary = std::string(1, '\0');
    const Case cases[] = {
        {"a plain name", "a.txt", invalid, "a.txt:1: 1 character, not 81\n"},
        {"a name with a space", "my puzzles.txt", invalid,
         "my puzzles.txt:1: 1 character, not 81\n"},
        {"a name with an escape sequence", "a\x1b[2Jb", invalid,
         "a\\x1B[2Jb:1: 1 character, not 81\n"},
        {"standard input", "-", invalid, "standard input:1: 1 character, not 81\n"},
        {"a binary file", "a.bin", binary,
         "cellarithmics: 'a.bin': binary file, skipped (a NUL byte on line 1)\n"},
        {"a binary file with a space in its name", "my file.bin", binary,
         "cellarithmics: 'my file.bin': binary file, skipped (a NUL byte on line 1)\n"},
        {"a binary file with a line end in its name", "a\nb", binary,
         "cellarithmics: 'a\\x0Ab': binary file, skipped (a NUL byte on line 1)\n"},
        {"binary standard input", "-", binary,
         "cellarithmics: standard input: binary file, skipped (a NUL byte on line 1)\n"},
    };
    for (const Case& c : cases) {
        std::istringstream input(c.input);
        std::ostringstream output;
        std::ostringstream errors;
        SolveTally tally;
        EXPECT_TRUE(SolveStream(input, c.file, output, errors, {}, tally)) << c.name;
        EXPECT_EQ(errors.str(), c.errors) << c.name;
    }
}

// Only a solved board gets the extra word. Having several solutions is no failure, so the status
// stays 0 for it.
TEST(SolveCommandTest, UniqueTellsWhetherEachSolutionIsTheOnlyOne) {
    const SolveCase cases[] = {
        {"one solution", EASY + "\n", EASY_SOLUTION + " unique\n", "", 0},
        {"a solved board", EASY_SOLUTION + "\n", EASY_SOLUTION + " unique\n", "", 0},
        {"many solutions", std::string(81, '.') + "\n", FIRST_GRID + " multiple\n", "", 0},
        {"unsolvable as it is", QUICK_DEAD_END + "\n", "unsolvable\n", "", 1},
        {"invalid as it is", EASY.substr(1) + "\n", "invalid\n",
         "puzzles.txt:1: 80 characters, not 81\n", 2},
        {"each line its own", std::string(81, '0') + "\n" + EASY + "\n" + QUICK_DEAD_END + "\n",
         FIRST_GRID + " multiple\n" + EASY_SOLUTION + " unique\nunsolvable\n", "", 1},
    };
    for (const SolveCase& c : cases) {
        std::istringstream input(c.input);
        std::ostringstream output;
        std::ostringstream errors;
        SolveTally tally;
        EXPECT_TRUE(SolveStream(input, "puzzles.txt", output, errors, {2, true}, tally)) << c.name;
        EXPECT_EQ(output.str(), c.output) << c.name;
        EXPECT_EQ(errors.str(), c.errors) << c.name;
        EXPECT_EQ(SolveStatus(tally), c.status) << c.name;
    }
}

// Many lines of every kind in a scrambled order, with the answers and faults they are due.
struct MixedInput {
    std::string input;
    std::string output;
    std::string errors;
};

// Builds the input and what is due for it side by side from a fixed start value, so each run tests
// the same lines.
MixedInput MixedLines(int count) {
    const std::vector<GeneratedPuzzle> generated = ReadGeneratedPuzzles();
    MixedInput mixed;
    std::uint32_t state = 12345;
    for (int number = 1; number <= count; ++number) {
        state = state * 1103515245U + 12345U;
        const std::size_t pick = (state >> 16) % generated.size();
        // Values 0, 1 and 2 give a short line, an unsolvable board and a comment; 3 to 7 all give
        // a generated puzzle.
        switch ((state >> 8) % 8) {
            case 0:
                mixed.input += EASY.substr(1) + "\n";
                mixed.output += "invalid\n";
                // Comment lines count in this number although they add no answer.
                mixed.errors += "mixed.txt:" + std::to_string(number) + ": 80 characters, not 81\n";
                break;
            case 1:
                mixed.input += QUICK_DEAD_END + "\n";
                mixed.output += "unsolvable\n";
                break;
            case 2:
                mixed.input += "# a comment\n";
                break;
            default:
                mixed.input += generated[pick].puzzle + "\r\n";
                mixed.output += generated[pick].solution + "\n";
                break;
        }
    }
    return mixed;
}

// With several jobs a quick line may be done before a slower one ahead of it, yet answers and
// errors must still come in input order.
TEST(SolveCommandTest, AnswersTheSameWhateverTheNumberOfJobs) {
    const MixedInput mixed = MixedLines(3000);
    for (const std::int32_t jobs : {1, 2, 5, 16}) {
        std::istringstream input(mixed.input);
        std::ostringstream output;
        std::ostringstream errors;
        SolveTally tally;
        ASSERT_TRUE(SolveStream(input, "mixed.txt", output, errors, {jobs}, tally)) << jobs;
        EXPECT_EQ(output.str(), mixed.output) << "jobs " << jobs;
        EXPECT_EQ(errors.str(), mixed.errors) << "jobs " << jobs;
        EXPECT_EQ(SolveStatus(tally), 2) << "jobs " << jobs;
    }
}

// Output whose reader goes away after `room` characters.
class ClosingOutput : public std::streambuf {
public:
    // No put area is set, so each character goes through overflow and the count is exact.
    explicit ClosingOutput(std::size_t room) : room_(room) {}

protected:
    int_type overflow(int_type ch) override {
        // Returning eof makes the ostream set its badbit, and each later call fails the same way.
        if (taken_ == room_) return traits_type::eof();
        ++taken_;
        return traits_type::not_eof(ch);
    }

private:
    std::size_t room_;
    std::size_t taken_ = 0;
};

TEST(SolveCommandTest, StopsReadingWhenOutputFails) {
    // Far more lines than the lines on their way can hold.
    const std::string lines = ManyLines(EASY, 20000);
    for (const std::int32_t jobs : {1, 4}) {
        std::istringstream input(lines);
        // Room for three answers of 82 characters and ten characters of the fourth, so the output
        // fails in the middle of an answer.
        ClosingOutput sink(3 * 82 + 10);
        std::ostream output(&sink);
        std::ostringstream errors;
        SolveTally tally;
        EXPECT_FALSE(SolveStream(input, "many.txt", output, errors, {jobs}, tally))
            << "jobs " << jobs;
        // Asks the buffer for the position, because tellg gives -1 on a failed stream and -1 would
        // pass. Of 1,640,000 bytes fewer than 410,000, or 5000 lines, may have been read, which
        // leaves room for lines read ahead.
        EXPECT_LT(input.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in),
                  static_cast<std::streamoff>(lines.size() / 4))
            << "jobs " << jobs << ": read on after the output failed";
        EXPECT_EQ(errors.str(), "") << "jobs " << jobs;
    }
}

}  // namespace
