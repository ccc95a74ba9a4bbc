/*
 * Starts the built program on pipes or files, exchanges data with it from a single poll loop, and
 * turns its wait status into words that tests compare. One loop serves all the streams because a
 * pipe holds little: a program stuck writing output nobody reads would also stop taking its input.
 * A descriptor of -1 means closed or never opened, and the loop goes on until all three are -1,
 * the time is up or poll fails. Only then is the program waited for.
 */
#include "tests/command/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// With O_CLOEXEC the program keeps only the copies dup2 makes. If it inherited the write end of
// its own input pipe, it would never see the end of its input.
void MakePipe(int ends[2]) {
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    }
}

// The -1 makes a second call harmless and takes the descriptor out of the poll loop.
void CloseEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Reads what is ready on `fd` into `into`; closes `fd` at its end.
void Drain(int& fd, std::string& into) {
    char buffer[65536];
    // One read a call: poll has said that something is ready, but a second read could block.
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
        into.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
        CloseEnd(fd);
    }
}

}  // namespace

const char* BuiltProgram() { return CELLARITHMICS_PROGRAM; }

ProgramRun RunBuiltProgram(const ProgramLaunch& launch) {
    // A write to a program that has ended must come back as EPIPE here, not end the tests.
    std::signal(SIGPIPE, SIG_IGN);

    int inputPipe[2] = {-1, -1};
    int outputPipe[2] = {-1, -1};
    int errorPipe[2] = {-1, -1};
    if (launch.input) MakePipe(inputPipe);
    if (launch.outputFile.empty()) MakePipe(outputPipe);
    MakePipe(errorPipe);

    std::vector<std::string> words = {BuiltProgram()};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of `words`, which must not change from here until execv.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        const int input = launch.input ? inputPipe[0] : ::open("/dev/null", O_RDONLY);
        const int output = launch.outputFile.empty() ? outputPipe[1]
                                                     : ::open(launch.outputFile.c_str(),
                                                              O_WRONLY | O_TRUNC | O_CREAT, 0600);
        // 126 tells a stream that could not be opened from 127, a program that could not be
        // started.
        if (input < 0 || output < 0) ::_exit(126);
        ::dup2(input, STDIN_FILENO);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(launch.errorsWithOutput ? output : errorPipe[1], STDERR_FILENO);
        for (const int fd : launch.closed) ::close(fd);
        // Without a session of its own the program has no terminal to find at all.
        ::setsid();
        // An ignored signal stays ignored across execv, so the SIG_IGN set above would otherwise
        // reach the program.
        std::signal(SIGPIPE, launch.sigpipeIgnored ? SIG_IGN : SIG_DFL);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent must let go of the program's ends, or its reads would never come to an end of
    // file.
    CloseEnd(inputPipe[0]);
    CloseEnd(outputPipe[1]);
    CloseEnd(errorPipe[1]);
    int toProgram = inputPipe[1];
    int fromOutput = outputPipe[0];
    int fromErrors = errorPipe[0];
    // A blocking write of a large input would stop this loop from draining the output.
    if (toProgram >= 0) ::fcntl(toProgram, F_SETFL, O_NONBLOCK);

    ProgramRun run;
    static const std::string NO_INPUT;
    const std::string& input = launch.input ? *launch.input : NO_INPUT;
    const Clock::time_point deadline = Clock::now() + launch.limit;
    while (toProgram >= 0 || fromOutput >= 0 || fromErrors >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // poll takes a negative timeout as no limit, so the time left must be above zero.
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            run.killedForTime = true;
            break;
        }
        pollfd fds[3] = {{toProgram, POLLOUT, 0}, {fromOutput, POLLIN, 0}, {fromErrors, POLLIN, 0}};
        if (::poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        // An error or hang-up counts too: the write then fails with EPIPE and the pipe is closed.
        // An empty input is closed at the first turn.
        if (toProgram >= 0 && fds[0].revents != 0) {
            const ssize_t count =
                ::write(toProgram, input.data() + run.inputTaken, input.size() - run.inputTaken);
            if (count > 0) run.inputTaken += static_cast<std::size_t>(count);
            if ((count < 0 && errno != EAGAIN && errno != EINTR) ||
                run.inputTaken == input.size()) {
                CloseEnd(toProgram);
            }
        }
        if (fromOutput >= 0 && fds[1].revents != 0) Drain(fromOutput, run.output);
        // One Drain can bring up to 65536 bytes, so `output` may hold more than the number asked
        // for.
        if (fromOutput >= 0 && launch.closeOutputAfter &&
            run.output.size() >= *launch.closeOutputAfter) {
            CloseEnd(fromOutput);
        }
        if (fromErrors >= 0 && fds[2].revents != 0) Drain(fromErrors, run.errors);
    }
    CloseEnd(toProgram);
    CloseEnd(fromOutput);
    CloseEnd(fromErrors);

    while (::waitpid(pid, &run.waitStatus, 0) < 0 && errno == EINTR) {
    }
    return run;
}

std::string DescribeEnd(const ProgramRun& run) {
    // Asked first, since the status alone would read "killed by SIGKILL".
    if (run.killedForTime) return "killed for taking too long";
    if (WIFEXITED(run.waitStatus))
        return "exit status " + std::to_string(WEXITSTATUS(run.waitStatus));
    if (WIFSIGNALED(run.waitStatus)) {
        // sigabbrev_np gives the name without its prefix, "PIPE" for SIGPIPE.
        return std::string("killed by SIG") + ::sigabbrev_np(WTERMSIG(run.waitStatus));
    }
    return "wait status " + std::to_string(run.waitStatus);
}
