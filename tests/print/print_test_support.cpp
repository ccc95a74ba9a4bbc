#include "tests/print/print_test_support.h"

#include <stdio.h>
#include <unistd.h>

#include <cstdio>

#include "console/console.h"
#include "console/scripted_device.h"
#include "core/program_state.h"
#include "core/solver.h"
#include "input/test_puzzles.h"
#include "print/hard_copy_page.h"

Board SolvedBoard(std::int32_t difficulty) {
    // The loader and the search draw through the console layer, so they get the stand-in.
    // It lives on because the console layer keeps pointing at it.
    static ScriptedDevice device;
    device.DiscardOutput();
    UseConsoleDevice(device);
    ProgramState state;
    state.difficulty = difficulty;
    state.speed = SPEED_EXTRA_FAST;
    LoadTestPuzzle(state);
    SolveBoard(state);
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
    file_ = ::dup(::fileno(file));
    std::fclose(file);
    savedOut_ = ::dup(1);
    savedError_ = ::dup(2);
    ::dup2(file_, 1);
    ::dup2(file_, 2);
}

OutputCapture::~OutputCapture() { Finish(); }

std::string OutputCapture::Finish() {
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
