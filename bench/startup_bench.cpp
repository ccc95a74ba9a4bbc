// Time from starting the built program in a pseudo-terminal to its first prompt on the
// screen, and the program's peak resident memory by then.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench_support.h"

namespace {

constexpr std::string_view FIRST_PROMPT = " Use Test data Manual data or Help [t,m or h]? ";
// Limits each wait for output, not the whole start: the count begins again whenever something
// arrives.
constexpr int PROMPT_DEADLINE_MS = 5000;

struct StartResult {
    std::int64_t nanoseconds = 0;
    std::int64_t maxRssKb = 0;
};

// Starts the program, reads its screen until the first prompt stands there, then ends it.
StartResult StartToFirstPrompt() {
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 80;
    int master = -1;
    std::fflush(nullptr);
    // Taken before the fork, so creating the process and loading the program are part of the
    // measured time.
    const std::int64_t start = NowNanoseconds();
    const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        std::perror("forkpty");
        std::exit(2);
    }
    if (child == 0) {
        ::execl(CELLARITHMICS_PROGRAM, CELLARITHMICS_PROGRAM, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string screen;
    StartResult result;
    pollfd input{master, POLLIN, 0};
    // Searches all the text gathered so far, because the prompt may arrive split over several
    // reads.
    while (screen.find(FIRST_PROMPT) == std::string::npos) {
        if (::poll(&input, 1, PROMPT_DEADLINE_MS) <= 0) break;
        char buffer[4096];
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        screen.append(buffer, static_cast<std::size_t>(got));
    }
    result.nanoseconds = NowNanoseconds() - start;
    // The loop also ends on a timeout, a failed read or a child that has exited, so the prompt is
    // looked for once more before the time counts.
    if (screen.find(FIRST_PROMPT) == std::string::npos) {
        std::fputs("the program never showed its first prompt\n", stderr);
        std::exit(2);
    }
    ::kill(child, SIGTERM);
    char buffer[4096];
    // Empties the terminal until reading fails, so the child cannot hang on unread output while it
    // ends.
    while (::read(master, buffer, sizeof buffer) > 0) {
    }
    int status = 0;
    // wait4 reports the usage of this one child, where RUSAGE_CHILDREN would give the largest of
    // all children waited for.
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    ::close(master);
    result.maxRssKb = usage.ru_maxrss;
    return result;
}

void BM_StartToFirstPrompt(benchmark::State& bench) {
    std::int64_t peakKb = 0;
    for (auto _ : bench) {
        const StartResult result = StartToFirstPrompt();
        // Manual time is given in seconds: 2,500,000 ns becomes 0.0025. Ending and reaping the
        // program therefore stay out of the result.
        bench.SetIterationTime(static_cast<double>(result.nanoseconds) * 1e-9);
        // The counter shows the largest peak over the iterations, not an average.
        if (result.maxRssKb > peakKb) peakKb = result.maxRssKb;
    }
    bench.counters["program_maxrss_kB"] = static_cast<double>(peakKb);
}

BENCHMARK(BM_StartToFirstPrompt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
