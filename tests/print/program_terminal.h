#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct VTerm;

// The built program running in a pseudo-terminal of 30 rows by 80 columns, its screen kept by
// a terminal emulator; ended and reaped by the destructor if it is still running.
class ProgramTerminal {
public:
    explicit ProgramTerminal(const std::string& program);
    ProgramTerminal(const ProgramTerminal&) = delete;
    ProgramTerminal& operator=(const ProgramTerminal&) = delete;
    ~ProgramTerminal();

    // False when the program could not be started.
    bool started() const { return pid_ > 0; }

    // Types one key as a person would.
    void Type(const std::string& key);

    // Reads the program's output until row `row` (1-based) starts with `text`; false when
    // that does not happen within `limit`.
    bool WaitForRow(int row, const std::string& text, std::chrono::milliseconds limit);

    // Reads what the program writes until it has been quiet for `quiet`.
    void Settle(std::chrono::milliseconds quiet);

    // The text of each row of the screen, trailing blanks dropped.
    std::vector<std::string> Screen() const;

    // The program's exit status once it ends within `limit`.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);

    // True when the terminal's modes are the ones it had before the program started, as the
    // user's shell expects them back.
    bool ModesAsAtStart() const;

private:
    // Feeds what the program wrote within `wait` to the emulator; false when it has ended.
    bool Pump(std::chrono::milliseconds wait);

    int master_ = -1;
    pid_t pid_ = -1;
    termios startModes_{};
    VTerm* vt_ = nullptr;
};
