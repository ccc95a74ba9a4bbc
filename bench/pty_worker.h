#pragma once

#include <sys/types.h>

#include <cstdint>
#include <thread>

// What the worker is asked to do.
enum class WorkKind : std::int32_t {
    SearchFast,         // fast-mode search, drawing into the pseudo-terminal
    SearchFastWatched,  // the same with --controls: its status row and marks, no key typed
    DrawFrames,         // DrawBoard `count` times into the pseudo-terminal
    PeakMemory,         // only reports the worker's peak resident memory
};

// What one piece of work took, timed inside the worker.
struct WorkResult {
    std::int64_t nanoseconds = 0;
    std::int64_t placements = 0;
    std::int64_t frames = 0;
    std::int64_t maxRssKb = 0;  // the worker's peak resident memory so far
};

// A child process whose standard input and output are a pseudo-terminal opened as the
// program's console; it runs searches and drawings on request and times them itself, while a
// thread of this process drains everything it writes, as a terminal would.
class PtyWorker {
public:
    // The one worker of this process, started on first use.
    static PtyWorker& Get();

    // Runs one piece of work on puzzle `puzzle` of BenchPuzzles and waits for its result.
    WorkResult Run(WorkKind kind, std::size_t puzzle, std::int64_t count = 0);

    PtyWorker(const PtyWorker&) = delete;
    PtyWorker& operator=(const PtyWorker&) = delete;
    ~PtyWorker();

private:
    PtyWorker();

    pid_t child_ = -1;
    int master_ = -1;
    int requests_ = -1;  // our end of the pipe the worker reads requests from
    int results_ = -1;   // our end of the pipe the worker answers on
    std::thread drain_;
};
