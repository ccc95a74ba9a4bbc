/*
 * Builds a solved board and the bytes expected for its page, and collects what code really writes:
 * either descriptors 1 and 2 of this process go to a temporary file, or a function runs in a
 * forked child on a pseudo-terminal. Both captures work on descriptors, below the stdio buffers.
 * That is why stdout and stderr are flushed before each switch; text still buffered would
 * otherwise come out on the wrong side of it.
 */
#include "tests/print/print_test_support.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "console/console.h"
#include "core/program_state.h"
#include "core/solver.h"
#include "input/test_puzzles.h"
#include "print/hard_copy_page.h"
#include "tests/support/scripted_device.h"

Board SolvedBoard(std::int32_t difficulty) {
    // The loader draws through the console layer, so it gets the stand-in while it runs.
    ScriptedDevice device;
    device.DiscardOutput();
    // The previous device has to be put back before `device` goes out of scope, or the console
    // layer would be left with a pointer to a destroyed local.
    ConsoleDevice* const replaced = UseConsoleDevice(&device);
    ProgramState state;
    state.difficulty = difficulty;
    state.speed = SPEED_EXTRA_FAST;
    LoadTestPuzzle(state);
    SolveBoard(state);
    UseConsoleDevice(replaced);
    return state.board;
}

std::string PageBytes(const Board& board) {
    std::string bytes;
    for (const std::string& line : HardCopyPage(board)) bytes += line + "\r\n";
    return bytes;
}

OutputCapture::OutputCapture() {
    std::fflush(stdout);
    std::fflush(stderr);
    FILE* file = std::tmpfile();
    if (file == nullptr) return;
    // The duplicate keeps the unnamed temporary file alive after fclose. A file_ of zero or more
    // also marks the capture as active.
    file_ = ::dup(::fileno(file));
    std::fclose(file);
    savedOut_ = ::dup(1);
    savedError_ = ::dup(2);
    ::dup2(file_, 1);
    ::dup2(file_, 2);
}

OutputCapture::~OutputCapture() { Finish(); }

std::string OutputCapture::Finish() {
    // The destructor's call after an explicit Finish ends here, so the outputs are restored only
    // once.
    if (file_ < 0) return {};
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOut_, 1);
    ::dup2(savedError_, 2);
    ::close(savedOut_);
    ::close(savedError_);
    std::string written;
    char bytes[4096];
    ssize_t count = 0;
    ::lseek(file_, 0, SEEK_SET);
    while ((count = ::read(file_, bytes, sizeof bytes)) > 0)
        written.append(bytes, static_cast<std::size_t>(count));
    ::close(file_);
    file_ = -1;
    return written;
}

TerminalRun RunOnOwnTerminal(const std::function<int()>& body, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    TerminalRun run;
    int master = -1;
    int terminal = -1;
    if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) return run;
    std::fflush(stdout);
    std::fflush(stderr);
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(master);
        ::setsid();
        ::ioctl(terminal, TIOCSCTTY, 0);
        // The child leaves through _exit, which does not flush stdio, so `body` must flush
        // buffered text it wants seen.
        for (int fd = 0; fd <= 2; ++fd) ::dup2(terminal, fd);
        if (terminal > 2) ::close(terminal);
        ::_exit(body());
    }
    ::close(terminal);
    if (pid < 0) {
        ::close(master);
        return run;
    }
    const auto elapsed = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    };
    bool ended = false;
    while (true) {
        int status = 0;
        if (!ended && ::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            run.took = elapsed();
            // A death by signal is reported as shells do it: SIGSEGV, number 11, gives 139.
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // After the end only what is still buffered is read; the terminal then reports EIO.
        pollfd ready{master, POLLIN, 0};
        char bytes[4096];
        if (::poll(&ready, 1, ended ? 0 : 10) > 0) {
            const ssize_t count = ::read(master, bytes, sizeof bytes);
            if (count > 0) {
                run.written.append(bytes, static_cast<std::size_t>(count));
                // Reads again before `ended` is tested, so that output left over at the child's
                // exit is drained first.
                continue;
            }
            // With nothing to read although poll reports the terminal ready, the loop would spin
            // without this pause.
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (ended) break;
        if (elapsed() > limit) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            run.took = elapsed();
            break;
        }
    }
    ::close(master);
    return run;
}
