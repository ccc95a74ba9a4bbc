/*
 * Forks a child that serves searches and drawings inside a pseudo-terminal, and talks to it over
 * two pipes. Run sends one fixed-size Request and blocks until the matching WorkResult comes back,
 * so requests are served one at a time and in order. Perform does the work in the child and reads
 * the clock there, which keeps pipe traffic out of the times. Meanwhile a thread in the parent
 * empties the terminal's master side, since a full terminal buffer would block the child's
 * drawing.
 */
#include "pty_worker.h"

#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "console/board_display.h"
#include "console/console.h"
#include "console/write_all.h"
#include "core/solver.h"
#include "watch/search_controls.h"

namespace {

// Crosses the pipe as raw bytes; both ends come from one forked program, so the layout agrees.
struct Request {
    WorkKind kind;
    std::int32_t puzzle;
    std::int64_t count;
};

[[noreturn]] void Fail(const char* what) {
    std::perror(what);
    std::exit(2);
}

// Reads exactly `length` bytes; false at end of file.
bool ReadExactly(int fd, void* data, std::size_t length) {
    auto* bytes = static_cast<char*>(data);
    while (length > 0) {
        const ssize_t got = ::read(fd, bytes, length);
        if (got < 0 && errno == EINTR) continue;
        // A record cut off partway counts as the end too, and so does a read error.
        if (got <= 0) return false;
        bytes += got;
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

void WriteExactly(int fd, const void* data, std::size_t length) {
    if (!WriteAllBytes(fd, static_cast<const char*>(data), length, -1)) Fail("bench worker pipe");
}

std::int64_t PeakRssKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in kilobytes. It is a high-water mark that never falls, so a result also
    // reflects earlier requests.
    return usage.ru_maxrss;
}

WorkResult Perform(const Request& request) {
    WorkResult result;
    const BenchPuzzle& puzzle = BenchPuzzles[static_cast<std::size_t>(request.puzzle)];
    switch (request.kind) {
        case WorkKind::SearchFast: {
            OpenConsole();  // the terminal again, already in its raw mode
            ProgramState state = LoadedState(puzzle.digits, SPEED_FAST);
            SearchCounts counts;
            // The clock starts once the board is loaded, so only the search and its drawing are
            // timed.
            const std::int64_t start = NowNanoseconds();
            SearchStepByStep(state, counts);
            result.nanoseconds = NowNanoseconds() - start;
            result.placements = counts.placements;
            // Derived, not counted: 50 placements are reported as 100 frames.
            result.frames = 2 * counts.placements;
            break;
        }
        case WorkKind::SearchFastWatched: {
            OpenConsole();
            ProgramState state = LoadedState(puzzle.digits, SPEED_FAST);
            state.controls = 1;
            SearchControls controls(state);
            SearchCounts counts;
            const std::int64_t start = NowNanoseconds();
            SearchStepByStep(state, counts, &controls);
            result.nanoseconds = NowNanoseconds() - start;
            result.placements = counts.placements;
            // Two drawings a placement, and one for each take-back that does not end it.
            const std::int64_t lastTakeBack = state.result == RESULT_SOLVED ? 0 : 1;
            // With 100 placements and 40 take-backs this gives 240 for a solved board and 239
            // otherwise.
            result.frames = 2 * counts.placements + counts.backtracks - lastTakeBack;

            break;
        }
        case WorkKind::DrawFrames: {
            OpenConsole();
            ProgramState state = LoadedState(puzzle.digits, SPEED_FAST);
            const std::int64_t start = NowNanoseconds();
            for (std::int64_t i = 0; i < request.count; ++i) DrawBoard(state);
            result.nanoseconds = NowNanoseconds() - start;
            result.frames = request.count;
            break;
        }
        case WorkKind::PeakMemory:
            break;
    }
    result.maxRssKb = PeakRssKb();
    return result;
}

// The worker's life: the pseudo-terminal becomes its console, then it serves requests until
// the benchmark process closes the pipe.
[[noreturn]] void ServeRequests(int slave, int requests, int results) {
    ::setsid();
    // Needs the setsid before it: only a session leader without a controlling terminal can take
    // one.
    if (::ioctl(slave, TIOCSCTTY, 0) != 0) Fail("bench worker: controlling terminal");
    // Standard error is left as it was, so messages from Fail stay out of the terminal being
    // measured.
    if (::dup2(slave, STDIN_FILENO) < 0 || ::dup2(slave, STDOUT_FILENO) < 0) Fail("dup2");
    ::close(slave);
    OpenConsole();
    Request request{};
    while (ReadExactly(requests, &request, sizeof request)) {
        const WorkResult result = Perform(request);
        WriteExactly(results, &result, sizeof result);
    }
    ::_exit(0);
}

}  // namespace

PtyWorker& PtyWorker::Get() {
    static PtyWorker worker;
    return worker;
}

PtyWorker::PtyWorker() {
    int slave = -1;
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 80;
    if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) Fail("openpty");
    int toWorker[2];
    int fromWorker[2];
    if (::pipe(toWorker) != 0 || ::pipe(fromWorker) != 0) Fail("pipe");
    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    child_ = ::fork();
    if (child_ < 0) Fail("fork");
    // The child must drop its copy of the request pipe's write end, or its own read would never
    // see end of file.
    if (child_ == 0) {
        ::close(master_);
        ::close(toWorker[1]);
        ::close(fromWorker[0]);
        ServeRequests(slave, toWorker[0], fromWorker[1]);
    }
    ::close(slave);
    ::close(toWorker[0]);
    ::close(fromWorker[1]);
    requests_ = toWorker[1];
    results_ = fromWorker[0];
    const int master = master_;
    drain_ = std::thread([master] {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return;  // EIO once the worker has gone
        }
    });
}

// The order matters. Closing the request pipe ends the child's loop, and the drain thread keeps
// reading until the child is gone, so a last write cannot block it. The master is closed only
// after the join, when the thread no longer uses it.
PtyWorker::~PtyWorker() {
    ::close(requests_);
    int status = 0;
    ::waitpid(child_, &status, 0);
    ::close(results_);
    drain_.join();
    ::close(master_);
}

// The puzzle index is not checked on either side, so it must lie within BenchPuzzles.
WorkResult PtyWorker::Run(WorkKind kind, std::size_t puzzle, std::int64_t count) {
    const Request request{kind, static_cast<std::int32_t>(puzzle), count};
    WriteExactly(requests_, &request, sizeof request);
    WorkResult result;
    if (!ReadExactly(results_, &result, sizeof result)) {
        std::fputs("bench worker ended early\n", stderr);
        std::exit(2);
    }
    return result;
}
