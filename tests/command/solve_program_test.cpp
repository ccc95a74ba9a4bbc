// The built program's --solve on pipes: input that arrives as it is written, an output
// pipe closed early, input too long or too large to hold, and a terminal left untouched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "input/test_puzzles.h"
#include "tests/command/program_run.h"
#include "tests/puzzle_texts.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string EASY(TestPuzzles[1]);

// How many times `piece` stands in `text`.
std::size_t Occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = 0; (at = text.find(piece, at)) != std::string::npos; at += piece.size()) {
        ++count;
    }
    return count;
}

// `count` lines of Easy, more than every buffer on the way holds.
std::string ManyPuzzleLines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += EASY + "\n";
    return lines;
}

// How the program ends when the reader of its output goes away, with SIGPIPE as it was left.
struct ReaderGoneCase {
    const char* name;
    bool sigpipeIgnored;
    std::string end;
};
const ReaderGoneCase READER_GONE_CASES[] = {
    {"SIGPIPE at its default", false, "killed by SIGPIPE"},
    {"SIGPIPE ignored", true, "exit status 2"},
};

TEST(SolveProgramTest, AClosedOutputPipeEndsItQuietly) {
    const std::string input = ManyPuzzleLines(200'000);
    for (const ReaderGoneCase& c : READER_GONE_CASES) {
        ProgramLaunch launch;
        launch.arguments = {"--solve"};
        launch.input = input;
        launch.closeOutputAfter = 10 * 82;
        launch.sigpipeIgnored = c.sigpipeIgnored;
        const ProgramRun run = RunBuiltProgram(launch);
        EXPECT_EQ(DescribeEnd(run), c.end) << c.name;
        EXPECT_EQ(run.errors, "") << c.name;
        EXPECT_EQ(run.output.substr(0, 82), EASY_SOLUTION + "\n") << c.name;
        EXPECT_LT(run.inputTaken, input.size()) << c.name << ": it read on after the reader left";
    }
}

// The program with pipes on both sides, fed a line at a time, as a program that talks to it.
class PipedProgram {
public:
    explicit PipedProgram(std::vector<std::string> arguments = {"--solve"},
                          bool sigpipeIgnored = false) {
        std::vector<std::string> words = {BuiltProgram()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        int in[2];
        int out[2];
        int err[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
            ::pipe2(err, O_CLOEXEC) != 0) {
            std::abort();
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            ::setsid();
            std::signal(SIGPIPE, sigpipeIgnored ? SIG_IGN : SIG_DFL);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        toProgram_ = in[1];
        fromProgram_ = out[0];
        errorsFromProgram_ = err[0];
    }
    ~PipedProgram() {
        if (toProgram_ >= 0) ::close(toProgram_);
        if (fromProgram_ >= 0) ::close(fromProgram_);
        ::close(errorsFromProgram_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    PipedProgram(const PipedProgram&) = delete;
    PipedProgram& operator=(const PipedProgram&) = delete;

    // The program's peak memory so far in kilobytes (VmHWM: since it was started, not
    // since it was forked from this process); -1 when it cannot be read.
    long PeakMemoryKilobytes() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        }
        return -1;
    }

    void Send(const std::string& text) {
        ASSERT_EQ(::write(toProgram_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // What the program writes within `limit`, once it has written `size` bytes or stopped.
    std::string Receive(std::size_t size, std::chrono::milliseconds limit) {
        std::string received;
        const Clock::time_point deadline = Clock::now() + limit;
        while (received.size() < size && Clock::now() < deadline) {
            pollfd ready{fromProgram_, POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (::poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
            char buffer[4096];
            const ssize_t count = ::read(fromProgram_, buffer, sizeof buffer);
            if (count <= 0) break;
            received.append(buffer, static_cast<std::size_t>(count));
        }
        return received;
    }
    // Stops reading the program's output, as a reader that has had enough.
    void CloseOutput() {
        ::close(fromProgram_);
        fromProgram_ = -1;
    }
    // Waits up to `limit` for the program to end with its input still open, and gives how it
    // ended, or "still running".
    std::string AwaitEnd(std::chrono::milliseconds limit) {
        const Clock::time_point deadline = Clock::now() + limit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) return "still running";
            ::usleep(10000);
        }
        pid_ = -1;
        if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
        if (WIFSIGNALED(status))
            return std::string("killed by SIG") + ::sigabbrev_np(WTERMSIG(status));
        return "wait status " + std::to_string(status);
    }
    // Closes the program's input and gives how it ended.
    std::string End() {
        ::close(toProgram_);
        toProgram_ = -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        char buffer[4096];
        for (ssize_t count; (count = ::read(errorsFromProgram_, buffer, sizeof buffer)) > 0;) {
            errors_.append(buffer, static_cast<std::size_t>(count));
        }
        if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
        return "wait status " + std::to_string(status);
    }

    // What the program wrote on standard error, once it has ended.
    const std::string& Errors() const { return errors_; }

    // Whether the program has a file whose path holds `name` mapped now.
    bool Maps(const std::string& name) const {
        std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
        for (std::string line; std::getline(maps, line);) {
            if (line.find(name) != std::string::npos) return true;
        }
        return false;
    }

    // How many threads the program runs now; -1 when that cannot be read.
    int Threads() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int toProgram_ = -1;
    int fromProgram_ = -1;
    int errorsFromProgram_ = -1;
    std::string errors_;
};

// With one job the reading, the solving and the writing share the program's one thread; with
// more, the reading thread and one solving thread come beside it, and more solving threads
// only once batches wait for them (a sanitizer's runtime may add a thread of its own).
TEST(SolveProgramTest, OneJobRunsOnOneThread) {
    for (const auto& [jobs, threads] : {std::pair{"1", 1}, std::pair{"3", 3}}) {
        PipedProgram program({"--solve", "--jobs", jobs});
        program.Send(EASY + "\n");
        EXPECT_EQ(program.Receive(82, std::chrono::seconds(20)), EASY_SOLUTION + "\n") << jobs;
        // The run waits for more input while it is looked at.
        if (threads == 1) {
            EXPECT_EQ(program.Threads(), 1) << "--jobs " << jobs;
        } else {
            EXPECT_GE(program.Threads(), threads) << "--jobs " << jobs;
            EXPECT_LE(program.Threads(), 6) << "--jobs " << jobs;
        }
        program.Send("1" + std::string(80, '.') + "\n");
        EXPECT_EQ(program.Receive(82, std::chrono::seconds(20)), FIRST_GRID + "\n") << jobs;
        EXPECT_EQ(program.End(), "exit status 0") << jobs;
    }
}

// The print system's library is loaded at the first hard copy, so solving never maps it.
TEST(SolveProgramTest, SolvingLoadsNoPrintSystem) {
    PipedProgram program({"--solve"});
    program.Send(EASY + "\n");
    EXPECT_EQ(program.Receive(82, std::chrono::seconds(20)), EASY_SOLUTION + "\n");
    EXPECT_TRUE(program.Maps("libc.so")) << "the maps of the program cannot be read";
    EXPECT_FALSE(program.Maps("libcups"));
    EXPECT_EQ(program.End(), "exit status 0");
}

TEST(SolveProgramTest, EachAnswerComesWhileThePipeStaysOpen) {
    const std::vector<std::pair<std::string, std::string>> exchanges = {
        {EASY + "\n", EASY_SOLUTION + "\n"},
        {"# a comment, then half a line\n" + EASY.substr(0, 30), ""},
        {EASY.substr(30) + "\r\n", EASY_SOLUTION + "\n"},
        {std::string(81, '.') + "\n", FIRST_GRID + "\n"},
        {"x\n", "invalid\n"},
    };
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--solve"}, std::vector<std::string>{"--solve", "-j", "1"},
          std::vector<std::string>{"--solve", "-j", "3"}}) {
        const std::string name = arguments.size() == 1 ? "the default jobs" : "-j " + arguments[2];
        PipedProgram program(arguments);
        for (const auto& [line, answer] : exchanges) {
            program.Send(line);
            const std::size_t wanted = answer.empty() ? 1 : answer.size();
            const std::chrono::milliseconds limit(answer.empty() ? 300 : 20000);
            EXPECT_EQ(program.Receive(wanted, limit), answer) << name << ", after sending " << line;
        }
        EXPECT_EQ(program.End(), "exit status 2") << name;
        EXPECT_EQ(program.Errors(), "standard input:5: 1 character, not 81\n") << name;
    }
}

TEST(SolveProgramTest, AReaderThatGoesAwayEndsItWhileItsInputStaysOpen) {
    for (const ReaderGoneCase& c : READER_GONE_CASES) {
        PipedProgram program({"--solve", "-j", "2"}, c.sigpipeIgnored);
        program.Send(EASY + "\n");
        EXPECT_EQ(program.Receive(82, std::chrono::seconds(20)), EASY_SOLUTION + "\n") << c.name;
        program.CloseOutput();
        // The answer to this line finds no reader; no more input comes, and none ends.
        program.Send(EASY + "\n");
        EXPECT_EQ(program.AwaitEnd(std::chrono::seconds(20)), c.end) << c.name;
    }
}

TEST(SolveProgramTest, TheOutputIsTheSameWhateverTheNumberOfJobs) {
    std::ifstream data(TEST_DATA_DIR "/puzzles17.txt", std::ios::binary);
    ASSERT_TRUE(data) << TEST_DATA_DIR "/puzzles17.txt";
    std::string input;
    std::size_t number = 0;
    std::size_t puzzles = 0;
    std::size_t invalid = 0;
    std::size_t empty = 0;
    for (std::string line; std::getline(data, line);) {
        const bool puzzle = !line.empty() && line.front() != '#';
        if (puzzle && number++ % 20 != 0) continue;
        input += line + "\n";
        if (!puzzle) continue;
        ++puzzles;
        // Lines that are not puzzles, and a board with many solutions, among them.
        if (puzzles % 7 == 3) {
            input += line.substr(0, 80) + "\n";
            ++invalid;
        }
        if (puzzles % 11 == 5) {
            input += std::string(81, '.') + "\n";
            ++empty;
        }
    }
    std::vector<std::string> outputs;
    for (const std::vector<std::string>& jobs :
         {std::vector<std::string>{"-j", "1"}, std::vector<std::string>{"-j", "3"},
          std::vector<std::string>{}}) {
        ProgramLaunch launch;
        launch.arguments = {"--solve", "--unique"};
        launch.arguments.insert(launch.arguments.end(), jobs.begin(), jobs.end());
        launch.input = input;
        launch.errorsWithOutput = true;
        const ProgramRun run = RunBuiltProgram(launch);
        EXPECT_EQ(DescribeEnd(run), "exit status 2") << launch.arguments.back();
        outputs.push_back(run.output);
    }
    // Each 17-clue puzzle has one solution.
    EXPECT_EQ(Occurrences(outputs[0], " unique\n"), puzzles);
    EXPECT_EQ(Occurrences(outputs[0], FIRST_GRID + " multiple\n"), empty);
    EXPECT_EQ(Occurrences(outputs[0], "invalid\n"), invalid);
    EXPECT_EQ(Occurrences(outputs[0], ": 80 characters, not 81\n"), invalid);
    EXPECT_EQ(outputs[1], outputs[0]) << "-j 3 against -j 1";
    EXPECT_EQ(outputs[2], outputs[0]) << "the default against -j 1";
}

TEST(SolveProgramTest, AnEndlessLineIsMeasuredInConstantMemory) {
    const std::size_t length = 48U << 20;
    PipedProgram program;
    // Once the line has gone into the pipe, without its end, a program that held it would
    // hold all of it.
    program.Send(std::string(length, '1'));
    program.Send("\n");
    EXPECT_EQ(program.Receive(8, std::chrono::seconds(60)), "invalid\n");
    const long peak = program.PeakMemoryKilobytes();
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, static_cast<long>(length / 1024 * 5 / 6)) << "peak memory in kilobytes";
    program.Send(EASY + "\n");
    EXPECT_EQ(program.Receive(82, std::chrono::seconds(20)), EASY_SOLUTION + "\n");
    EXPECT_EQ(program.End(), "exit status 2");
    EXPECT_EQ(program.Errors(),
              "standard input:1: " + std::to_string(length) + " characters, not 81\n");
}

// The end of a run of --solve on `file` whose writing thread is held up: standard error is a
// pipe that is read only once the reading and the solving threads have ended (the process is
// down to one thread), so by then every line of `file` waits answered, with its fault, for
// the writing thread, as when the error stream is slower than the solving.
struct HeldUpRun {
    std::string end;
    std::string errors;
    long peakKilobytes = -1;  // the process's peak memory over the whole run
};

// How many threads the process `pid` has, as /proc tells it; 0 once it cannot be read.
int ThreadsOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    }
    return 0;
}

HeldUpRun RunWithErrorsHeldUp(const std::string& file, const std::string& jobs) {
    std::vector<std::string> words = {BuiltProgram(), "--solve", "--jobs", jobs, file};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int err[2];
    if (::pipe2(err, O_CLOEXEC) != 0) std::abort();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(err[1]);
    HeldUpRun run;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    while (ThreadsOf(pid) > 1) {
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            run.end = "the reading and solving threads never ended";
            break;
        }
        ::usleep(10000);
    }
    char buffer[65536];
    for (ssize_t count; (count = ::read(err[0], buffer, sizeof buffer)) > 0;) {
        run.errors.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(err[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.peakKilobytes = usage.ru_maxrss;
    if (run.end.empty() && WIFEXITED(status)) {
        run.end = "exit status " + std::to_string(WEXITSTATUS(status));
    } else if (run.end.empty()) {
        run.end = "wait status " + std::to_string(status);
    }
    return run;
}

TEST(SolveProgramTest, TheFaultsOfManyLinesDoNotHoldALongNameEach) {
    // A path of nearly PATH_MAX bytes, each of which the faults write as four: \xFF.
    std::string root = ::testing::TempDir() + "cellarithmics-long-name-XXXXXX";
    ASSERT_NE(::mkdtemp(root.data()), nullptr);
    const std::string part(250, '\xff');
    std::string folder = root;
    while (folder.size() + 2 * (part.size() + 1) < 4000) {
        folder += "/" + part;
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << std::strerror(errno);
    }
    const std::string longName = folder + "/" + part;
    const std::string shortName = root + "/short.txt";
    // Fewer lines than the answers that wait for the writer may come to with 16 jobs (18
    // batches of 256 at the least), so that all of them are read and answered.
    const int lines = 4000;
    std::string input;
    for (int i = 0; i < lines; ++i) input += "x\n";
    std::ofstream(longName, std::ios::binary) << input;
    std::ofstream(shortName, std::ios::binary) << input;

    const HeldUpRun shortRun = RunWithErrorsHeldUp(shortName, "16");
    const HeldUpRun longRun = RunWithErrorsHeldUp(longName, "16");
    std::filesystem::remove_all(root);

    EXPECT_EQ(shortRun.end, "exit status 2");
    EXPECT_EQ(longRun.end, "exit status 2");
    std::string escapedName;
    for (const char ch : longName) {
        escapedName += ch == '\xff' ? std::string("\\xFF") : std::string(1, ch);
    }
    const std::string fault = ": 1 character, not 81\n";
    EXPECT_EQ(Occurrences(longRun.errors, fault), static_cast<std::size_t>(lines));
    EXPECT_EQ(longRun.errors.substr(0, escapedName.size() + 2 + fault.size()),
              escapedName + ":1" + fault);
    EXPECT_TRUE(longRun.errors.ends_with(escapedName + ":" + std::to_string(lines) + fault));
    // Each fault holding the escaped name (15 kB) would take 60 MB more.
    const long namesKilobytes = lines * static_cast<long>(escapedName.size()) / 1024;
    ASSERT_GT(shortRun.peakKilobytes, 0);
    EXPECT_LT(longRun.peakKilobytes - shortRun.peakKilobytes, namesKilobytes / 4)
        << "peak memory in kilobytes with the long name: " << longRun.peakKilobytes
        << ", with a short one: " << shortRun.peakKilobytes;
}

TEST(SolveProgramTest, TenMillionLinesFromAPipeAreCountedThrough) {
    std::string input;
    const int lines = 10'000'000;
    input.reserve(static_cast<std::size_t>(lines) * 2 + 200);
    for (int i = 0; i < lines; ++i) input += i % 3 == 0 ? "\n" : "#\n";
    input += EASY + "\n" + EASY.substr(1) + "\n";
    ProgramLaunch launch;
    launch.arguments = {"--solve"};
    launch.input = input;
    const ProgramRun run = RunBuiltProgram(launch);
    EXPECT_EQ(DescribeEnd(run), "exit status 2");
    EXPECT_EQ(run.output, EASY_SOLUTION + "\ninvalid\n");
    EXPECT_EQ(run.errors, "standard input:10000002: 80 characters, not 81\n");
    EXPECT_EQ(run.inputTaken, input.size());
}

// The program with a pseudo-terminal as its standard input, output and error, as when a user
// types the command in a terminal window.
class TerminalProgram {
public:
    explicit TerminalProgram(const std::vector<std::string>& arguments) {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) std::abort();
        ::tcgetattr(slave_, &modesAtStart_);
        std::vector<std::string> words = {BuiltProgram()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(master_);
            if (::login_tty(::dup(slave_)) != 0) ::_exit(126);
            ::close(slave_);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~TerminalProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(master_);
        ::close(slave_);
    }
    TerminalProgram(const TerminalProgram&) = delete;
    TerminalProgram& operator=(const TerminalProgram&) = delete;

    void Type(const std::string& keys) {
        ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Reads what the terminal shows until it contains `wanted` or `limit` passes.
    bool WaitFor(const std::string& wanted, std::chrono::milliseconds limit) {
        const Clock::time_point deadline = Clock::now() + limit;
        while (shown_.find(wanted) == std::string::npos && Clock::now() < deadline) {
            pollfd ready{master_, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0) continue;
            char buffer[4096];
            const ssize_t count = ::read(master_, buffer, sizeof buffer);
            if (count <= 0) break;
            shown_.append(buffer, static_cast<std::size_t>(count));
        }
        return shown_.find(wanted) != std::string::npos;
    }
    // Waits for the program's end and gives it in words.
    std::string End() {
        int status = 0;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) return "still running";
            WaitFor("\x01never shown", std::chrono::milliseconds(20));
        }
        pid_ = -1;
        WaitFor("\x01never shown", std::chrono::milliseconds(50));
        if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
        return "wait status " + std::to_string(status);
    }
    // Whether the terminal's modes are as they were before the program started.
    bool ModesUnchanged() const {
        termios now{};
        ::tcgetattr(slave_, &now);
        return now.c_iflag == modesAtStart_.c_iflag && now.c_oflag == modesAtStart_.c_oflag &&
               now.c_lflag == modesAtStart_.c_lflag && now.c_cflag == modesAtStart_.c_cflag &&
               std::memcmp(now.c_cc, modesAtStart_.c_cc, sizeof now.c_cc) == 0;
    }
    const std::string& Shown() const { return shown_; }

private:
    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    termios modesAtStart_{};
    std::string shown_;
};

// Each line end as a terminal in its usual modes shows it.
std::string AsShown(const std::string& text) {
    std::string shown;
    for (const char ch : text) shown += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return shown;
}

TEST(SolveProgramTest, OnATerminalNothingIsDrawnAndTheModesStay) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string shown;
        int status;
    };
    const Case cases[] = {
        {"--help", {"--help"}, AsShown(std::string(UsageText())), 0},
        {"--version",
         {"--version"},
         "cellarithmics 1.3\r\n"
         "Copyright 2026 Cellarithmics developers; MIT licence (Expat), with no warranty.\r\n",
         0},
        {"a mistake",
         {"--bogus"},
         AsShown("cellarithmics: unknown option '--bogus'\nTry 'cellarithmics --help'.\n"),
         2},
    };
    for (const Case& c : cases) {
        TerminalProgram program(c.arguments);
        EXPECT_EQ(program.End(), "exit status " + std::to_string(c.status)) << c.name;
        EXPECT_EQ(program.Shown(), c.shown) << c.name;
        EXPECT_TRUE(program.ModesUnchanged()) << c.name;
    }
}

TEST(SolveProgramTest, SolvesLinesTypedAtATerminalUntilItsEnd) {
    TerminalProgram program({"--solve"});
    program.Type(EASY + "\n");
    // The terminal echoes the line as it is typed; the answer follows at once, before the
    // input ends.
    EXPECT_TRUE(
        program.WaitFor(AsShown(EASY + "\n" + EASY_SOLUTION + "\n"), std::chrono::seconds(20)))
        << program.Shown();
    program.Type("\x04");  // the end-of-file key
    EXPECT_EQ(program.End(), "exit status 0");
    EXPECT_EQ(program.Shown().find('\x1b'), std::string::npos) << "an escape sequence was sent";
    EXPECT_TRUE(program.ModesUnchanged());
}

// Runs the program on one file named `name` holding `input`, with `arguments`, and reads its
// answers back with Python's json or csv module (tests/command/read_answers.py): what the script
// printed, or why it failed.
std::string ReadBackAnswers(const std::string& form, const std::string& name,
                            const std::string& input) {
    const std::string folder = ::testing::TempDir() + "cellarithmics-readback";
    ::mkdir(folder.c_str(), 0700);
    const std::string file = folder + "/" + name;
    std::ofstream(file, std::ios::binary) << input;
    const std::string answers = folder + "/answers." + form;
    ProgramLaunch launch;
    launch.arguments = {"--solve", "--format", form, "--unique", "--count=3", file};
    launch.outputFile = answers;
    const ProgramRun run = RunBuiltProgram(launch);
    if (!WIFEXITED(run.waitStatus)) return "the program " + DescribeEnd(run);
    const std::string command = "PYTHONIOENCODING=utf-8 python3 '" +
                                std::string(READ_ANSWERS_SCRIPT) + "' " + form + " '" + answers +
                                "' 2>&1";
    std::string printed;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return "popen failed";
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        printed.append(buffer, got);
    }
    const int ended = ::pclose(pipe);
    std::remove(file.c_str());
    std::remove(answers.c_str());
    if (ended == -1 || !WIFEXITED(ended) || WEXITSTATUS(ended) != 0) {
        return "python3 could not read the answers (is python3 installed?):\n" + printed;
    }
    return printed;
}

// Whatever bytes a puzzle's text and the file's name hold, the answers are valid UTF-8 that a
// JSON or CSV reader takes, with each byte that is not UTF-8 read as U+FFFD and control
// characters as themselves.
TEST(SolveProgramTest, JsonAndCsvAnswersReadBackWhateverBytesTheInputHolds) {
    const std::string easy(TestPuzzles[1]);
    const std::string name = "bad\xff name,\x01.txt";
    const std::string input = easy + " caf\xc3\xa9 \xe9t\xe9 \"q\" a,b \x01\x1f\x7f end\n" +
                              easy.substr(1) + "\n" + std::string(81, '0') + "\n";
    // Python writes U+FFFD and é as they are, control characters as \xHH.
    const std::string replaced = "\xef\xbf\xbd";
    const std::string text =
        "caf\xc3\xa9 " + replaced + "t" + replaced + " \"q\" a,b \\x01\\x1f\\x7f end";
    const std::string shownName = "/bad" + replaced + " name,\\x01.txt'";
    const std::string json = ReadBackAnswers("json", name, input);
    EXPECT_NE(json.find("('text', '" + text + "')"), std::string::npos) << json;
    EXPECT_NE(json.find("('error', '80 characters, not 81')"), std::string::npos) << json;
    EXPECT_NE(json.find("('count', 3), ('count_limited', True)"), std::string::npos) << json;
    EXPECT_EQ(Occurrences(json, shownName + "), ('status'"), 3U) << json;
    const std::string csv = ReadBackAnswers("csv", name, input);
    EXPECT_NE(csv.find("['source', 'line', 'puzzle', 'status', 'solution', 'error', 'text', "
                       "'unique', 'count', 'count_limited']"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("'" + text + "', 'true', '1', 'false']"), std::string::npos) << csv;
    EXPECT_EQ(Occurrences(csv, shownName + ", '"), 3U) << csv;
}

}  // namespace
