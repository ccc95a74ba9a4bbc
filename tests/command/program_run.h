#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// How the built program is started without a terminal.
struct ProgramLaunch {
    std::vector<std::string> arguments;  // after the program's name
    // Fed to standard input through a pipe, which is then closed; none: /dev/null.
    std::optional<std::string> input;
    // Standard output goes to this file instead of a pipe (e.g. /dev/full).
    std::string outputFile;
    // The reader of standard output closes its pipe after this many bytes.
    std::optional<std::size_t> closeOutputAfter;
    // Standard error goes where standard output goes, as with 2>&1 in a shell; `errors` of the
    // run is then empty.
    bool errorsWithOutput = false;
    // Standard descriptors (0, 1, 2) the program is started without, as `<&-` or `>&-` in a
    // shell leave them; what is said above of their streams then does not hold.
    std::vector<int> closed;
    // Started with SIGPIPE ignored, as some parents leave it; else with its default action.
    bool sigpipeIgnored = false;
    // The program is killed when it runs longer than this.
    std::chrono::milliseconds limit{60000};
};

// How the program ended and what it wrote.
struct ProgramRun {
    int waitStatus = 0;
    bool killedForTime = false;
    std::string output;          // standard output, as far as it was read
    std::string errors;          // standard error
    std::size_t inputTaken = 0;  // bytes of the input that the program took from the pipe
};

// Runs the built program as `launch` says, feeding and reading all of its streams at once,
// and waits for its end.
ProgramRun RunBuiltProgram(const ProgramLaunch& launch);

// "exit status N", "killed by SIGNAME", or "killed for taking too long", for messages.
std::string DescribeEnd(const ProgramRun& run);

// The path of the built program under test.
const char* BuiltProgram();
