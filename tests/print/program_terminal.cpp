/*
 * Runs a program on the far side of a pseudo-terminal and feeds its output to a libvterm screen
 * that tests can read row by row. Output reaches that screen only through Pump, which the waiting
 * methods call, so Screen shows the state as of the last wait, not what the program has written
 * since. The process id doubles as state: positive while the program is unreaped, -1 otherwise.
 */
#include "tests/print/program_terminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ROWS = 30;
constexpr int COLUMNS = 80;

}  // namespace

ProgramTerminal::ProgramTerminal(const std::string& program) {
    winsize size{};
    size.ws_row = ROWS;
    size.ws_col = COLUMNS;
    int terminal = -1;
    if (::openpty(&master_, &terminal, nullptr, nullptr, &size) != 0) return;
    // Read before the program can change them.
    ::tcgetattr(terminal, &startModes_);
    const pid_t pid = ::fork();
    // If the program can't be executed, the child exits with 127. The constructor has no word of
    // that, so started() is still true and WaitForExit returns 127.
    if (pid == 0) {
        ::close(master_);
        ::login_tty(terminal);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(terminal);
    if (pid < 0) return;
    pid_ = pid;
    vt_ = vterm_new(ROWS, COLUMNS);
    vterm_set_utf8(vt_, 1);
    vterm_screen_reset(vterm_obtain_screen(vt_), 1);
}

ProgramTerminal::~ProgramTerminal() {
    // The guard matters beyond tidiness: kill with -1 would signal every process the user may
    // signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (vt_ != nullptr) vterm_free(vt_);
}

bool ProgramTerminal::Pump(std::chrono::milliseconds wait) {
    pollfd ready{master_, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return true;
    char bytes[4096];
    const ssize_t count = ::read(master_, bytes, sizeof bytes);
    // An interrupted read counts as still running. Once the program's side is closed, Linux fails
    // the read with EIO, which gives false.
    if (count <= 0) return count < 0 && errno == EINTR;
    vterm_input_write(vt_, bytes, static_cast<size_t>(count));
    return true;
}

void ProgramTerminal::Type(const std::string& key) {
    if (master_ < 0) return;
    // A pseudo-terminal takes a few bytes at once; a short write would show as a missing key.
    [[maybe_unused]] const ssize_t written = ::write(master_, key.data(), key.size());
}

bool ProgramTerminal::WaitForRow(int row, const std::string& text,
                                 std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (true) {
        const auto rows = Screen();
        // `row` must lie within 1 to ROWS, as it is not checked: row 22 reads rows[21].
        if (rows[static_cast<std::size_t>(row - 1)].starts_with(text)) return true;
        if (Clock::now() > end || !Pump(std::chrono::milliseconds(20))) return false;
    }
}

void ProgramTerminal::Settle(std::chrono::milliseconds quiet) {
    pollfd ready{master_, POLLIN, 0};
    while (::poll(&ready, 1, static_cast<int>(quiet.count())) > 0) {
        // After a hang-up poll keeps reporting the descriptor ready, so without this return the
        // loop would spin.
        if (!Pump(std::chrono::milliseconds(0))) return;
    }
}

std::vector<std::string> ProgramTerminal::Screen() const {
    std::vector<std::string> rows;
    if (vt_ == nullptr) return std::vector<std::string>(ROWS);
    const VTermScreen* screen = vterm_obtain_screen(vt_);
    for (int row = 0; row < ROWS; ++row) {
        // A UTF-8 character takes up to four bytes, so 80 columns get 320 and one spare.
        char text[COLUMNS * 4 + 1];
        const VTermRect rect{row, row + 1, 0, COLUMNS};
        const size_t length = vterm_screen_get_text(screen, text, sizeof text - 1, rect);
        rows.emplace_back(text, length);
    }
    return rows;
}

std::optional<int> ProgramTerminal::WaitForExit(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (pid_ > 0) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // Reaped, so the destructor must not signal an id the system may reuse.
            pid_ = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            // Death by signal follows the shell's convention: SIGKILL, 9, gives 137.
            return 128 + WTERMSIG(status);
        }
        if (Clock::now() > end) return std::nullopt;
        // Pumping here keeps a program that is still writing from blocking on a full terminal; the
        // sleep prevents a busy loop between hang-up and exit.
        if (!Pump(std::chrono::milliseconds(20)))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

bool ProgramTerminal::ModesAsAtStart() const {
    // On the master side the modes read are those of the program's side of the terminal.
    termios now{};
    if (master_ < 0 || ::tcgetattr(master_, &now) != 0) return false;
    return now.c_iflag == startModes_.c_iflag && now.c_oflag == startModes_.c_oflag &&
           now.c_cflag == startModes_.c_cflag && now.c_lflag == startModes_.c_lflag &&
           std::equal(std::begin(now.c_cc), std::end(now.c_cc), std::begin(startModes_.c_cc));
}
