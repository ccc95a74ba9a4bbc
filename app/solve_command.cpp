#include "app/solve_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "app/fd_streams.h"
#include "app/quoted_text.h"

namespace {

// How the messages of a solve run name one of its inputs.
struct InputName {
    InputNames feed;    // in the faults of its puzzles, and as the source of its answers
    std::string prose;  // in a sentence about the whole input
};

// The names of the FILE operand `file`: standard input for "-", else the file's name with
// every byte that is not printable ASCII escaped, and quoted in prose as the command line's
// words are; the source of the answers is `file` as given.
InputName NameOf(std::string_view file) {
    if (file == "-") {
        return {{std::string(STANDARD_INPUT_NAME), "-"}, std::string(STANDARD_INPUT_NAME)};
    }
    return {{Escaped(file), std::string(file)}, Quoted(file)};
}

// The line that tells that the input named `name` cannot be read, for errno value `error`.
std::string UnreadableLine(const InputName& name, int error) {
    return "cellarithmics: " + name.prose + ": " + std::strerror(error) + "\n";
}

// Reads one input through `feed` and tells why it was not read whole, when it was not.
// False when the run is stopping.
bool ReadInput(SolveFeed& feed, std::streambuf& source, const InputName& name) {
    const InputRead read = feed.ReadPuzzlesOf(source, name.feed);
    if (read.end == InputEnd::Binary) {
        feed.TellUnreadable("cellarithmics: " + name.prose + ": " + BinaryInputFault(read.nulLine) +
                            "\n");
    }
    return read.end != InputEnd::Stopped;
}

// Reads the FILE operand `file` ("-" for standard input) through `feed`; a file that cannot be
// opened or read to its end is named on the error stream. False when the run is stopping.
bool ReadFile(SolveFeed& feed, const std::string& file) {
    const InputName name = NameOf(file);
    const bool standardInput = file == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        feed.TellUnreadable(UnreadableLine(name, error));
        return true;
    }
    FdReadBuffer source(fd, feed.StopFd());
    const bool goOn = ReadInput(feed, source, name);
    if (!standardInput) ::close(fd);
    if (goOn && source.Error() != 0) feed.TellUnreadable(UnreadableLine(name, source.Error()));
    return goOn;
}

// Writes `line` on `errors` at once.
void Tell(std::ostream& errors, const std::string& line) {
    errors << line;
    errors.flush();
}

}  // namespace

std::int32_t SolvingThreads(std::int32_t jobs) {
    if (jobs > 0) return jobs;
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online < 1 ? 1 : static_cast<std::int32_t>(std::min<long>(online, MAX_SOLVE_JOBS));
}

bool ReadSolveInput(SolveFeed& feed, std::streambuf& source, std::string_view file) {
    return ReadInput(feed, source, NameOf(file));
}

int SolveStatus(const SolveTally& tally) {
    if (tally.invalid > 0 || tally.unreadable) return 2;
    return tally.unsolvable > 0 ? 1 : 0;
}

int RunSolveCommand(const std::vector<std::string>& files, const SolveOptions& options) {
    FdWriteBuffer outputBuffer(STDOUT_FILENO);
    FdWriteBuffer errorBuffer(STDERR_FILENO);
    std::ostream output(&outputBuffer);
    std::ostream errors(&errorBuffer);
    const std::vector<std::string> inputs = files.empty() ? std::vector<std::string>{"-"} : files;
    const auto readAll = [&inputs](SolveFeed& feed) {
        for (const std::string& file : inputs) {
            if (!ReadFile(feed, file)) return;
        }
    };
    SolveOptions run = options;
    run.jobs = SolvingThreads(options.jobs);
    SolveTally tally;
    bool outputWorks = false;
    try {
        outputWorks = RunSolvePipeline(run, readAll, output, errors, tally);
    } catch (const std::system_error& failure) {
        output.flush();
        Tell(errors, "cellarithmics: cannot start a thread: " + failure.code().message() + "\n");
        return 2;
    }
    if (outputWorks) outputWorks = static_cast<bool>(output.flush());
    if (!outputWorks) {
        // A reader that stopped reading wanted no more; any other failure is told.
        if (outputBuffer.Error() != EPIPE) {
            Tell(errors, std::string("cellarithmics: standard output: ") +
                             std::strerror(outputBuffer.Error()) + "\n");
        }
        return 2;
    }
    return SolveStatus(tally);
}
