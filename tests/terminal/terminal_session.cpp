/*
 * Runs the program on a pseudo-terminal and shows tests the screen it draws. The constructor opens
 * the terminal and forks the program, either as a direct child or as the foreground job of a small
 * session leader that stands in for a shell. Pump moves the program's output from the master side
 * into output_ and the libvterm screen, and the waiting methods call it repeatedly, so the screen
 * is as recent as the last Pump. The test keeps the slave side open as well, to look at the modes
 * and the unread input and to act as the shell.
 */
#include "tests/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the cursor's visibility, which libvterm reports only through this callback.
int OnTermProp(VTermProp prop, VTermValue* value, void* user) {
    // `user` is the address of cursorVisible_, given when the callbacks are set. The return value
    // 1 tells libvterm that the property was handled.
    if (prop == VTERM_PROP_CURSORVISIBLE) *static_cast<bool*>(user) = value->boolean != 0;
    return 1;
}

// The other events need no callback, because the tests read the cells from the screen when they
// want them.
const VTermScreenCallbacks SCREEN_CALLBACKS = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = OnTermProp,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

// What the session leader of a shell job reads as a command to take the terminal itself.
constexpr char SHELL_TAKES_TERMINAL = 's';
constexpr char JOB_TAKES_TERMINAL = 'j';

// The parent's environment with TERM set to xterm, built before fork so the child only execs.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The comparison takes in the equals sign, so a variable such as TERMINFO is kept. The old
        // TERM has to go, since a lookup would find that entry before the one added at the end.
        if (std::strncmp(*entry, "TERM=", 5) != 0) entries.emplace_back(*entry);
    }
    entries.emplace_back("TERM=xterm");
    return entries;
}

// The palette index of a colour, -1 when it is the terminal's default, -2 for RGB.
int ColourIndex(const VTermColor& colour, bool background) {
    // Being the default is a flag beside the colour's type, so it is asked first; otherwise a
    // default colour would come out as an index or as RGB.
    if (background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour)) {
        return -1;
    }
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    return -2;
}

// In a forked child: starts the program with every signal at its default action, as from an
// interactive shell whatever the test runner ignores, and with the mask that `options` asks for.
[[noreturn]] void ExecProgram(char* const argv[], char* const envp[],
                              const LaunchOptions& options) {
    // A program that a test lets crash leaves no core file behind.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // An ignored signal stays ignored across exec, so the defaults have to be set here. The call
    // fails for signals such as SIGKILL whose action cannot be changed, and that result does not
    // matter.
    for (int signalNumber = 1; signalNumber <= SIGRTMAX; ++signalNumber) {
        ::signal(signalNumber, SIG_DFL);
    }
    // The signal mask also survives exec. Setting the whole mask, instead of adding to it, clears
    // whatever the test runner had blocked.
    sigset_t mask;
    sigemptyset(&mask);
    if (options.blockedSignal) sigaddset(&mask, *options.blockedSignal);
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

// In a forked child: leads a session on the terminal, as a shell does, with the program as its
// foreground job in a process group of its own; writes the job's pid and then, once the job has
// ended, its wait status to `report`. Meanwhile each byte read from `commands` hands the
// terminal over: SHELL_TAKES_TERMINAL to the leader's own process group, any other to the job's.
[[noreturn]] void LeadSessionWithJob(int slave, int report, int commands, char* const argv[],
                                     char* const envp[], const LaunchOptions& options) {
    // login_tty starts a new session, makes the slave its controlling terminal and puts it on
    // standard input, output and error. That is why the terminal is STDIN_FILENO from here on.
    if (::login_tty(slave) != 0) ::_exit(126);
    // The leader hands the terminal to the job from outside the job's group.
    ::signal(SIGTTOU, SIG_IGN);
    // Leader and job both set the job's process group and the foreground group, because either may
    // run first after the fork. The program thus starts in the foreground, and the leader can
    // count on the group as well. The job does it while SIGTTOU is still ignored, as inherited;
    // ExecProgram then restores the default.
    const pid_t job = ::fork();
    if (job < 0) ::_exit(126);
    if (job == 0) {
        ::setpgid(0, 0);
        ::tcsetpgrp(STDIN_FILENO, ::getpid());
        ExecProgram(argv, envp, options);
    }
    ::setpgid(job, job);
    ::tcsetpgrp(STDIN_FILENO, job);
    // The pid has to be the first thing in the pipe: the constructor waits for it, and CheckExited
    // takes what follows as the wait status.
    if (::write(report, &job, sizeof job) != sizeof job) ::_exit(126);
    int status = 0;
    for (;;) {
        // Without WUNTRACED a stopped job is not reported, so the loop goes on and can still hand
        // the terminal over while the job is stopped.
        const pid_t waited = ::waitpid(job, &status, WNOHANG);
        if (waited == job || (waited < 0 && errno != EINTR)) break;
        pollfd command{commands, POLLIN, 0};
        // The 5 ms wait for a command also sets how often the job's end is looked for. A timeout
        // and an interrupted poll both lead back to waitpid.
        if (::poll(&command, 1, 5) <= 0) continue;
        char which = 0;
        if (::read(commands, &which, 1) != 1) {
            commands = -1;  // no more commands: poll(2) skips the descriptor from now on
            continue;
        }
        ::tcsetpgrp(STDIN_FILENO, which == SHELL_TAKES_TERMINAL ? ::getpgrp() : job);
    }
    if (::write(report, &status, sizeof status) != sizeof status) ::_exit(126);
    ::_exit(0);
}

}  // namespace

const char* ProgramPath() { return CELLARITHMICS_PROGRAM; }

TerminalSession::TerminalSession(LaunchOptions options)
    : rows_(options.rows), columns_(options.columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(columns_);
    // As long as the test holds the slave open, the terminal outlives the program, so its last
    // output and its modes can still be read after it has ended.
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    }
    // The modes are taken before the program starts, as the state to compare with after it ends.
    if (::tcgetattr(slave_, &startModes_) != 0) {
        throw std::runtime_error(std::string("tcgetattr: ") + std::strerror(errno));
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);

    // envp and argv hold pointers into these strings and into options.arguments, so both must stay
    // unchanged until the child has called exec.
    const std::vector<std::string> environment = ChildEnvironment();
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    std::vector<char*> argv = {const_cast<char*>(ProgramPath())};
    for (const std::string& argument : options.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    int report[2] = {-1, -1};
    int commands[2] = {-1, -1};
    // Close-on-exec keeps the pipe ends out of the program. The leader does not call exec and
    // keeps the two ends it needs.
    if (options.asShellJob &&
        (::pipe2(report, O_CLOEXEC) != 0 || ::pipe2(commands, O_CLOEXEC) != 0)) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (child == 0) {
        ::close(master_);
        // The leader drops the ends that belong to the test. If it kept the writing end of
        // `commands`, it would not see the end of that pipe when the test closes its own.
        if (options.asShellJob) {
            ::close(report[0]);
            ::close(commands[1]);
            LeadSessionWithJob(slave_, report[1], commands[0], argv.data(), envp.data(), options);
        }
        if (::login_tty(slave_) != 0) ::_exit(126);
        ExecProgram(argv.data(), envp.data(), options);
    }
    if (!options.asShellJob) {
        pid_ = child;
    } else {
        ::close(report[1]);
        ::close(commands[0]);
        leader_ = child;
        jobReport_ = report[0];
        leaderCommands_ = commands[1];
        pid_t job = -1;
        // This read still blocks, so the constructor waits until the job exists. As the test's
        // copy of the writing end is closed by now, a leader that ended early gives a short read
        // here instead of an endless wait. Afterwards the pipe is made non-blocking, so that
        // CheckExited can ask for the status without waiting.
        if (::read(jobReport_, &job, sizeof job) != sizeof job) {
            throw std::runtime_error("the session leader did not start the program");
        }
        pid_ = job;
        ::fcntl(jobReport_, F_SETFL, ::fcntl(jobReport_, F_GETFL) | O_NONBLOCK);
    }

    vt_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // The callbacks are set before the reset, so that the visibility set by the reset already
    // arrives in cursorVisible_. libvterm keeps the address of that member, so the session must
    // stay where it is while vt_ exists.
    vterm_screen_set_callbacks(screen_, &SCREEN_CALLBACKS, &cursorVisible_);
    vterm_screen_reset(screen_, 1);
}

TerminalSession::~TerminalSession() {
    // Looking for the end first avoids killing a pid that has already been reaped. In a shell job
    // the program is the leader's child and not the test's, so the kill goes to the program but
    // the wait to the leader, which ends once its job has.
    CheckExited();
    if (!status_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(leader_ > 0 ? leader_ : pid_, nullptr, 0);
    }
    if (jobReport_ >= 0) ::close(jobReport_);
    if (leaderCommands_ >= 0) ::close(leaderCommands_);
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    if (vt_ != nullptr) vterm_free(vt_);
}

// Waits up to timeoutMs for the first output and then reads until the master has no more, which it
// can do because the master is non-blocking. True means that something was read; a timeout, an
// interrupted poll and a closed terminal all give false.
bool TerminalSession::Pump(int timeoutMs) {
    if (master_ < 0) return false;
    pollfd fd{master_, POLLIN, 0};
    if (::poll(&fd, 1, timeoutMs) <= 0) return false;
    char buffer[8192];
    bool readSome = false;
    for (;;) {
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count <= 0) break;
        output_.append(buffer, static_cast<std::size_t>(count));
        vterm_input_write(vt_, buffer, static_cast<std::size_t>(count));
        readSome = true;
    }
    return readSome;
}

void TerminalSession::CheckExited() {
    // Once status_ is set there is nothing left to reap, so repeated calls do no harm.
    if (status_ || pid_ <= 0) return;
    int status = 0;
    if (leader_ > 0) {
        // The non-blocking read fails while the job runs and yields a whole status once the leader
        // has written it. The leader ends right after that, so the wait below is short. In both
        // ways of launching, status_ is the raw value from waitpid.
        if (::read(jobReport_, &status, sizeof status) == sizeof status) {
            status_ = status;
            ::waitpid(leader_, nullptr, 0);
        }
        return;
    }
    if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
}

bool TerminalSession::WaitUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        // The condition is asked before the deadline, so one that already holds succeeds even with
        // a limit of zero.
        if (Clock::now() >= deadline) return false;
        Pump(10);
    }
    return true;
}

bool TerminalSession::WaitForRow(int row, std::string_view text, std::chrono::milliseconds limit) {
    std::string wanted(text);
    // Row cuts trailing blanks, so the wanted text is cut the same way. For a text of blanks alone
    // find_last_not_of gives npos, npos + 1 is 0, and the whole text goes, which matches an empty
    // row.
    wanted.erase(wanted.find_last_not_of(' ') + 1);
    return WaitUntil([&] { return Row(row) == wanted; }, limit);
}

bool TerminalSession::Settle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    auto lastOutput = Clock::now();
    for (;;) {
        if (Pump(10)) {
            // Quiet alone is not enough: a program that has not yet read its keys is quiet too, so
            // the unread input must also be zero. Any output starts the quiet time again.
            lastOutput = Clock::now();
        } else if (PendingInput() == 0 && Clock::now() - lastOutput >= quiet) {
            return true;
        }
        if (Clock::now() >= deadline) return false;
    }
}

void TerminalSession::Resize(int rows, int columns) {
    // What the program wrote for the old size is read at that size.
    while (Pump(0)) {
    }
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // Changing the size makes the kernel send SIGWINCH to the foreground process group. No output
    // is read between this call and vterm_set_size, so what the program draws in answer meets a
    // screen of the new size.
    if (::ioctl(master_, TIOCSWINSZ, &size) != 0) {
        throw std::runtime_error(std::string("TIOCSWINSZ: ") + std::strerror(errno));
    }
    vterm_set_size(vt_, rows, columns);
    rows_ = rows;
    columns_ = columns;
}

void TerminalSession::WriteWhole(int fd, std::string_view bytes, const char* what) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            // The master is non-blocking, so a full input queue gives EAGAIN. Pumping in the
            // meantime takes output off the terminal, so that a program blocked in a write can go
            // on and read its input.
            if (errno == EINTR || errno == EAGAIN) {
                Pump(5);
                continue;
            }
            throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
        }
        done += static_cast<std::size_t>(written);
    }
}

void TerminalSession::Type(std::string_view key) { WriteWhole(master_, key, "write to terminal"); }

bool TerminalSession::TypeAndWaitForChange(std::string_view key, std::chrono::milliseconds limit) {
    // The tail of the previous drawing must not pass for this key's change: a key typed
    // before the program took the last one would reach it in the same read and be dropped.
    WaitForQuiet(std::chrono::milliseconds(15), std::chrono::milliseconds(1000));
    const std::string before = ScreenText();
    const CellPosition cursorBefore = Cursor();
    Type(key);
    // The key must have been read and the screen or the cursor must differ. A key that leaves both
    // as they were therefore uses up the whole limit and gives false.
    const bool changed = WaitUntil(
        [&] { return PendingInput() == 0 && (ScreenText() != before || Cursor() != cursorBefore); },
        limit);
    // The first difference may be only part of a drawing, so the rest is awaited before the test
    // looks at the screen.
    if (changed) WaitForQuiet(std::chrono::milliseconds(15), std::chrono::milliseconds(1000));
    return changed;
}

int TerminalSession::PendingInput() const {
    int pending = 0;
    // Asked on the slave side, this counts the bytes that were typed and that the program has not
    // read. A failed call counts as none.
    if (::ioctl(slave_, FIONREAD, &pending) != 0) return 0;
    return pending;
}

void TerminalSession::WaitForQuiet(std::chrono::milliseconds quiet,
                                   std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    auto lastOutput = Clock::now();
    // Reaching the limit is not reported, unlike in Settle, and unread input is not considered.
    while (Clock::now() < deadline) {
        if (Pump(1)) {
            lastOutput = Clock::now();
        } else if (Clock::now() - lastOutput >= quiet) {
            return;
        }
    }
}

std::string TerminalSession::Row(int row) const {
    std::string text;
    for (int column = 0; column < columns_; ++column) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &cell);
        // Each column adds one character, so the text at index 4 stands in column 5. A character
        // outside ASCII becomes a single question mark, and combining marks after the first code
        // point are left out.
        const std::uint32_t character = cell.chars[0];
        if (character == 0) {
            text += ' ';
        } else if (character < 0x80) {
            text += static_cast<char>(character);
        } else {
            text += '?';
        }
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string TerminalSession::ScreenText() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) text.append(Row(row)).append("\n");
    return text;
}

std::string TerminalSession::Dump() const {
    std::ostringstream dump;
    for (int row = 1; row <= rows_; ++row) {
        dump << (row < 10 ? " " : "") << row << " |" << Row(row) << "|\n";
    }
    const CellPosition cursor = Cursor();
    dump << "cursor at row " << cursor.row << ", column " << cursor.column << "\n";
    return dump.str();
}

// Rows and columns count from 1 here and from 0 in libvterm, hence the subtraction; Cursor adds
// the 1 back.
int TerminalSession::Foreground(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return ColourIndex(cell.fg, false);
}

int TerminalSession::Background(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return ColourIndex(cell.bg, true);
}

CellPosition TerminalSession::Cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
    return {position.row + 1, position.col + 1};
}

int TerminalSession::LastRowWithText() const {
    for (int row = rows_; row >= 1; --row) {
        // A row of blanks counts as empty even when its cells have a background colour. 0 stands
        // for a screen without text.
        if (!Row(row).empty()) return row;
    }
    return 0;
}

termios TerminalSession::CurrentModes() const {
    termios modes{};
    if (::tcgetattr(slave_, &modes) != 0) {
        throw std::runtime_error(std::string("tcgetattr: ") + std::strerror(errno));
    }
    return modes;
}

std::optional<int> TerminalSession::WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        // The end is looked for before the deadline is checked, so a program that has already
        // ended is found even with a limit of zero.
        CheckExited();
        if (status_) break;
        if (Clock::now() >= deadline) return std::nullopt;
        // With the terminal closed Pump returns at once, so the sleep keeps this loop from
        // spinning. Otherwise pumping also lets a program finish that is blocked on a full
        // terminal.
        if (master_ < 0) {
            ::usleep(5000);
        } else {
            Pump(5);
        }
    }
    // The program may have written its last output just before it ended, so that is read before
    // the status is returned.
    while (Pump(0)) {
    }
    return status_;
}

std::chrono::milliseconds TerminalSession::CpuTime() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command name, which is in parentheses and may hold blanks: the
    // state is the first of them, user and system time in clock ticks the 12th and 13th.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int index = 1; index <= 13 && fields >> field; ++index) {
        // For "42 (a b) S 1 ..." the text after the last parenthesis and its blank starts with S
        // as field 1. Fields 12 and 13 are added up.
        if (index >= 12) ticks += std::stoll(field);
    }
    // Multiplying first keeps the parts of a second: at 100 ticks a second, 7 + 3 ticks give 10 *
    // 1000 / 100 = 100 ms.
    return std::chrono::milliseconds(ticks * 1000 / ::sysconf(_SC_CLK_TCK));
}

// The flag belongs to the open terminal, which the program shares through the descriptors it
// inherited, so setting it here changes the program's own reads and writes as well.
void TerminalSession::MakeTerminalNonBlocking() {
    ::fcntl(slave_, F_SETFL, ::fcntl(slave_, F_GETFL) | O_NONBLOCK);
}

// Nothing is pumped meanwhile, so output piles up in the terminal, and a program that writes
// enough finds it full.
void TerminalSession::StopReadingFor(std::chrono::milliseconds length) {
    ::usleep(static_cast<useconds_t>(length.count() * 1000));
}

void TerminalSession::CloseTerminal() {
    // The child closed its copy of the master, so this closes the last one and the terminal hangs
    // up for the program. The -1 then makes Pump return at once and keeps the destructor from
    // closing the descriptor again.
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

bool TerminalSession::WaitForStop(std::chrono::milliseconds limit) {
    const std::string statPath = "/proc/" + std::to_string(pid_) + "/stat";
    // The state is read from /proc because in a shell job the program is not the test's child, so
    // waitpid could not report its stop.
    const auto stopped = [&] {
        std::ifstream stat(statPath);
        std::string line;
        std::getline(stat, line);
        // The state follows the command name, which is in parentheses and may hold blanks.
        const std::size_t nameEnd = line.rfind(')');
        return nameEnd != std::string::npos && nameEnd + 2 < line.size() &&
               line[nameEnd + 2] == 'T';
    };
    if (!WaitUntil(stopped, limit)) return false;
    WaitForQuiet(std::chrono::milliseconds(50), std::chrono::milliseconds(1000));
    return true;
}

void TerminalSession::ActAsShell(const termios& modes, std::string_view bytes) {
    // This terminal is not the test's controlling terminal, so job control does not stop the test
    // from changing the modes or writing to it.
    if (::tcsetattr(slave_, TCSANOW, &modes) != 0) {
        throw std::runtime_error(std::string("tcsetattr: ") + std::strerror(errno));
    }
    WriteWhole(slave_, bytes, "write as the shell");
    WaitForQuiet(std::chrono::milliseconds(50), std::chrono::milliseconds(1000));
}

void TerminalSession::HandTerminalTo(char command, pid_t group) {
    if (leaderCommands_ < 0) throw std::logic_error("the terminal is handed over in a shell job");
    if (::write(leaderCommands_, &command, 1) != 1) {
        throw std::runtime_error(std::string("write to the session leader: ") +
                                 std::strerror(errno));
    }
    // The master side tells which process group the terminal's foreground is.
    const bool handed = WaitUntil([&] { return ::tcgetpgrp(master_) == group; });
    if (!handed) throw std::runtime_error("the session leader did not hand the terminal over");
}

// The leader and the job each lead a process group of their own, so their pids serve as the group
// numbers to wait for.
void TerminalSession::ShellTakesTerminal() { HandTerminalTo(SHELL_TAKES_TERMINAL, leader_); }

void TerminalSession::ShellGivesTerminalToJob() { HandTerminalTo(JOB_TAKES_TERMINAL, pid_); }

std::string TerminalSession::ReadAsShell() {
    std::string typed;
    char buffer[256];
    pollfd input{slave_, POLLIN, 0};
    // The slave may be in blocking mode, so each read is made only after poll has found input;
    // with nothing typed the result is empty.
    while (::poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0) {
        const ssize_t count = ::read(slave_, buffer, sizeof buffer);
        if (count <= 0) break;
        typed.append(buffer, static_cast<std::size_t>(count));
    }
    return typed;
}

// An empty result means that the modes agree. Flags are told in octal with a leading 0, as in
// "c_lflag is 0101 instead of 0111; ", and the stream goes back to decimal for the control
// characters.
std::string ModeDifferences(const termios& expected, const termios& actual) {
    std::ostringstream differences;
    const auto flags = [&](const char* name, tcflag_t want, tcflag_t got) {
        if (want != got) {
            differences << name << " is 0" << std::oct << got << " instead of 0" << want << std::dec
                        << "; ";
        }
    };
    flags("c_iflag", expected.c_iflag, actual.c_iflag);
    flags("c_oflag", expected.c_oflag, actual.c_oflag);
    flags("c_lflag", expected.c_lflag, actual.c_lflag);
    flags("c_cflag", expected.c_cflag, actual.c_cflag);
    for (std::size_t index = 0; index < NCCS; ++index) {
        if (expected.c_cc[index] == actual.c_cc[index]) continue;
        const char* name = index == VMIN    ? "VMIN"
                           : index == VTIME ? "VTIME"
                           : index == VSUSP ? "VSUSP"
                                            : "c_cc";
        // The values are converted to int because a control character is an unsigned char, which
        // the stream would write as a character and not as a number.
        differences << name << "[" << index << "] is " << int{actual.c_cc[index]} << " instead of "
                    << int{expected.c_cc[index]} << "; ";
    }
    return differences.str();
}
