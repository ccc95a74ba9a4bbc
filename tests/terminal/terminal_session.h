#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

// Which cell of the screen, counted from 1 at the top-left corner.
struct CellPosition {
    int row = 0;
    int column = 0;

    bool operator==(const CellPosition&) const = default;
};

// How the program was started in the pseudo-terminal.
struct LaunchOptions {
    int rows = 30;
    int columns = 80;
    // Blocked in the program from its start (the mask survives exec), e.g. to see how it
    // notices a lost terminal without the hangup signal.
    std::optional<int> blockedSignal;
    // Run as a shell runs a job: in a process group of its own, under a session leader that
    // waits for it. Only then do stop signals stop it: without a shell that could continue it,
    // the kernel drops SIGTSTP.
    bool asShellJob = false;
    // The program's arguments after its name.
    std::vector<std::string> arguments;
};

// The default launch on a terminal of `rows` by `columns`.
inline LaunchOptions SizedLaunch(int rows, int columns) {
    LaunchOptions options;
    options.rows = rows;
    options.columns = columns;
    return options;
}

// The built program running in a pseudo-terminal of its own, with everything it writes fed
// into a libvterm screen that tests read like a person reads a terminal.
class TerminalSession {
public:
    static constexpr std::chrono::milliseconds DEFAULT_LIMIT{8000};

    // Starts the program in a fresh pseudo-terminal; throws when the terminal cannot be made.
    explicit TerminalSession(LaunchOptions options = {});
    // Kills the program if it still runs and frees the terminal.
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Reads what the program wrote until `done` holds or `limit` passes; true when it held.
    bool WaitUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = DEFAULT_LIMIT);
    // Waits until screen row `row` reads exactly `text` (trailing blanks ignored).
    bool WaitForRow(int row, std::string_view text,
                    std::chrono::milliseconds limit = DEFAULT_LIMIT);
    // Waits until the program has taken every typed byte and written nothing for `quiet`.
    bool Settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(200),
                std::chrono::milliseconds limit = DEFAULT_LIMIT);

    // Gives the terminal a new size, as a window manager does: the kernel tells the program
    // with SIGWINCH, and the screen read here takes the size too.
    void Resize(int rows, int columns);

    // Types the bytes of one key at once, as the terminal sends them.
    void Type(std::string_view key);
    // Types one key once the screen is still, and waits until the program has read it and
    // the screen differs from what it showed before, and then until the drawing is done.
    bool TypeAndWaitForChange(std::string_view key,
                              std::chrono::milliseconds limit = DEFAULT_LIMIT);

    // The characters of screen row `row`, without trailing blanks.
    std::string Row(int row) const;
    // Every row of the screen, numbered, for failure messages.
    std::string Dump() const;
    // The whole screen's text, row after row, for comparisons.
    std::string ScreenText() const;
    // The indexed colour of a cell's character or background; -1 for the default colour,
    // -2 for a direct RGB colour.
    int Foreground(int row, int column) const;
    int Background(int row, int column) const;
    bool CursorVisible() const { return cursorVisible_; }
    CellPosition Cursor() const;
    // The screen's size as the program last had it.
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // The lowest row that holds any character; 0 when the screen is blank.
    int LastRowWithText() const;

    // Every byte the program wrote, in order.
    const std::string& Output() const { return output_; }
    // The terminal's modes as the program found them, and as they are now.
    const termios& ModesAtStart() const { return startModes_; }
    termios CurrentModes() const;

    pid_t Pid() const { return pid_; }
    // The processor time the program has used so far, user and system.
    std::chrono::milliseconds CpuTime() const;
    // Sets O_NONBLOCK on the terminal the program reads and writes, as another process that
    // shares it may do; the program's own descriptors see the flag too.
    void MakeTerminalNonBlocking();
    // Reads nothing of what the program writes for `length`, as a terminal that is stuck.
    void StopReadingFor(std::chrono::milliseconds length);
    // Waits for the program to end and gives its wait status; empty when it still runs.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit = DEFAULT_LIMIT);
    // Closes the terminal's master side, as a terminal window does when it is closed.
    void CloseTerminal();

    // Waits until the program is stopped by a job-control signal, then takes what it wrote on
    // the way; false when it still runs after `limit`.
    bool WaitForStop(std::chrono::milliseconds limit = DEFAULT_LIMIT);
    // Does what a shell does with the terminal while the program is stopped: puts `modes` on it
    // and writes `bytes` to the screen.
    void ActAsShell(const termios& modes, std::string_view bytes);
    // For a shell job, as a shell does once its job has stopped: the session leader makes its
    // own process group the terminal's foreground one, so that a job continued from then on
    // runs in the background.
    void ShellTakesTerminal();
    // For a shell job, as a shell's fg does for a job that runs in the background: the session
    // leader hands the terminal to the program's process group, and sends no signal.
    void ShellGivesTerminalToJob();
    // Takes the bytes typed and not read yet, as the shell reads them while it holds the
    // terminal; in canonical mode, whole lines only.
    std::string ReadAsShell();

private:
    // Feeds what the program wrote within `timeoutMs` into the screen; false at none.
    bool Pump(int timeoutMs);
    // Writes `bytes` whole to `fd`, one end of the pseudo-terminal, reading the program's output
    // while that end is full; throws, naming `what`, when a write fails.
    void WriteWhole(int fd, std::string_view bytes, const char* what);
    void CheckExited();
    // Has the session leader of a shell job hand the terminal over on `command`, and waits
    // until the terminal's foreground is `group`.
    void HandTerminalTo(char command, pid_t group);
    // How many typed bytes the program has not read yet.
    int PendingInput() const;
    // Reads output until none has come for `quiet`, or `limit` passes.
    void WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

    int master_ = -1;
    int slave_ = -1;  // kept open so the modes can be read after the program is gone
    pid_t pid_ = -1;
    pid_t leader_ = -1;        // the session leader of a shell job, which reports its status
    int jobReport_ = -1;       // where the leader writes the job's wait status
    int leaderCommands_ = -1;  // where the leader reads to whom to hand the terminal
    std::optional<int> status_;
    termios startModes_{};
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool cursorVisible_ = true;
    std::string output_;
    int rows_ = 0;
    int columns_ = 0;
};

// Tells in words how two sets of terminal modes differ; empty when the modes that the program
// changes (input, output and local flags, VMIN, VTIME, VSUSP) are equal.
std::string ModeDifferences(const termios& expected, const termios& actual);

// The path of the built program under test.
const char* ProgramPath();
