#include "console/terminal_handover.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/escape_sequences.h"
#include "console/line_end.h"
#include "console/published_cursor.h"
#include "console/terminal_size.h"
#include "console/write_all.h"

namespace {

// The ending handler runs once: the default action is back as soon as it starts.
constexpr int ENDING_FLAGS = static_cast<int>(SA_RESETHAND);

// How long a hand-over waits for a terminal that takes no more output before it gives up.
constexpr int FULL_TERMINAL_WAIT_MS = 100;

// The signals besides the real-time ones whose default action ends the process, with a core
// or without.
constexpr int ENDING_SIGNALS[] = {
    SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS,
};

termios keptUserModes{};
termios keptProgramModes{};
// 1 from TakeTerminal until ReleaseTerminal: a continued program takes the terminal back.
volatile std::sig_atomic_t holding = 0;
// 1 while the program's modes, hidden cursor and colours are meant to be on the terminal.
volatile std::sig_atomic_t inForce = 0;
// Counts continuations, so that the stop handler can tell a stop that happened from one the
// kernel dropped (it drops SIGTSTP for a process group that no shell controls).
volatile std::sig_atomic_t continuations = 0;
// 1 while the program holds the terminal but was last found in the background: continued
// there, or seen there before a read. Nothing tells a job that the shell then brings it to the
// foreground (fg continues only a stopped job), so the program looks for that itself.
volatile std::sig_atomic_t inBackground = 0;

// Bytes put together on the stack, so that a handler writes them without allocating.
class Bytes {
public:
    Bytes& Add(std::string_view text) {
        for (const char ch : text) {
            if (length_ >= sizeof buffer_) break;
            buffer_[length_++] = ch;
        }
        return *this;
    }

    // Adds `value`, which is not negative, in decimal.
    Bytes& AddNumber(std::int32_t value) {
        char digits[12];
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && count < sizeof digits);
        while (count > 0 && length_ < sizeof buffer_) buffer_[length_++] = digits[--count];
        return *this;
    }

    // Adds the move of the output position to `row`, `column`.
    Bytes& AddMove(std::int32_t row, std::int32_t column) {
        return Add("\x1b[").AddNumber(row).Add(";").AddNumber(column).Add("H");
    }

    // Writes them all to standard output; false when the terminal fails or stays full.
    bool Send() const {
        return WriteAllBytes(STDOUT_FILENO, buffer_, length_, FULL_TERMINAL_WAIT_MS);
    }

private:
    char buffer_[128]{};
    std::size_t length_ = 0;
};

// False only when the terminal is known to belong to another process group, as it belongs to
// the shell while the job is stopped or in the background.
bool OwnsTerminal() {
    const pid_t owner = ::tcgetpgrp(STDIN_FILENO);
    return owner < 0 || owner == ::getpgrp();
}

// True when every mode that the program changes stands on the terminal as the program sets it;
// also when the modes cannot be read, since nothing could be mended then.
bool InProgramModes() {
    termios now{};
    if (::tcgetattr(STDIN_FILENO, &now) != 0) return true;
    const termios& user = keptUserModes;
    const termios& program = keptProgramModes;
    const auto asSet = [](tcflag_t current, tcflag_t userFlags, tcflag_t programFlags) {
        return ((current ^ programFlags) & (userFlags ^ programFlags)) == 0;
    };
    if (!asSet(now.c_iflag, user.c_iflag, program.c_iflag) ||
        !asSet(now.c_oflag, user.c_oflag, program.c_oflag) ||
        !asSet(now.c_lflag, user.c_lflag, program.c_lflag)) {
        return false;
    }
    for (std::size_t index = 0; index < NCCS; ++index) {
        if (user.c_cc[index] != program.c_cc[index] && now.c_cc[index] != program.c_cc[index]) {
            return false;
        }
    }
    return true;
}

// Gives back the colours and the cursor, and, while the terminal is the program's, the user's
// modes with the output position on a fresh row below the drawing and the screen below it
// blank in the terminal's own colours; does nothing when the program's state is not on the
// terminal.
void GiveBack() {
    if (inForce == 0) return;
    inForce = 0;
    Bytes bytes;
    bytes.Add(RESET_COLOURS).Add(SHOW_CURSOR);
    // In the background the modes and the output position are another job's to keep.
    if (!OwnsTerminal()) {
        bytes.Send();
        return;
    }
    const std::int32_t lowest = LowestDrawnRow();
    if (lowest > 0) bytes.AddMove(lowest, 1);
    bytes.Add(LINE_END);
    // The rows below the drawing, where the shell writes next, still have the run's background:
    // they are blanked in the terminal's own colours, which RESET_COLOURS has put back.
    if (lowest > 0) bytes.Add(CLEAR_BELOW);
    bytes.Send();
    ::tcsetattr(STDIN_FILENO, TCSANOW, &keptUserModes);
}

// Puts the program's modes, hidden cursor and colours on the terminal and goes back to the
// output position; false when the terminal refuses. What the shell did to the screen meanwhile
// is mended by drawing it again, which the program does at its next read, pause or drawing.
bool PutProgramState() {
    inForce = 1;
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &keptProgramModes) != 0) return false;
    Bytes bytes;
    bytes.Add(HIDE_CURSOR);
    const TrackedColours colours = TrackedTextColours();
    if (colours.foreground != 0) {
        bytes.Add("\x1b[").AddNumber(colours.foreground).Add(";");
        bytes.AddNumber(colours.background).Add("m");
    }
    const TrackedPosition position = TrackedOutputPosition();
    if (position.row > 0) bytes.AddMove(position.row, position.column);
    return bytes.Send();
}

// Takes the terminal back after a stop, and has the screen drawn again.
void TakeBackAfterStop() {
    PutProgramState();
    NoteRepaintDue();
}

// Sets `handler` for `signalNumber`, with `mask` blocked while it runs.
void SetAction(int signalNumber, void (*handler)(int), int flags, const sigset_t& mask) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    action.sa_mask = mask;
    ::sigaction(signalNumber, &action, nullptr);
}

// Sets `handler` unless the signal already has an action of its own: one that the parent
// ignored stays ignored, and a sanitizer's handler keeps its reports.
void SetActionWhereDefault(int signalNumber, void (*handler)(int), int flags,
                           const sigset_t& mask) {
    struct sigaction current {};
    if (::sigaction(signalNumber, nullptr, &current) != 0) return;
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
    SetAction(signalNumber, handler, flags, mask);
}

// Gives the terminal back for good, then lets the signal end the process. Like every handler
// here it leaves errno as it found it, though the process ends as soon as it returns.
void EndBySignal(int signalNumber) {
    const int savedErrno = errno;
    holding = 0;
    GiveBack();
    // SA_RESETHAND has put back the default action. The signal stays blocked until the handler
    // returns, then ends the process as it would have, with a core where the default makes one.
    ::raise(signalNumber);
    errno = savedErrno;
}

// Takes the terminal back for a program that still holds it, when it is the foreground job. A
// job continued in the background leaves the terminal to the shell, and wakes its waits so
// that they look for the foreground from then on.
void ContinueAfterStop(int /*signalNumber*/) {
    const int savedErrno = errno;
    continuations = continuations + 1;
    if (holding != 0) {
        if (OwnsTerminal()) {
            TakeBackAfterStop();
        } else {
            inBackground = 1;
            WakeInputWait();
        }
    }
    errno = savedErrno;
}

// Every signal, for a handler that nothing may interrupt.
sigset_t AllSignals() {
    sigset_t mask;
    sigfillset(&mask);
    return mask;
}

// Every signal but `signalNumber`.
sigset_t AllSignalsBut(int signalNumber) {
    sigset_t mask = AllSignals();
    sigdelset(&mask, signalNumber);
    return mask;
}

// Gives the terminal back and stops the process as SIGTSTP's default would; once continued,
// it is ready for the next stop.
void StopBySignal(int /*signalNumber*/) {
    const int savedErrno = errno;
    GiveBack();
    const std::sig_atomic_t continuedBefore = continuations;
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    SetAction(SIGTSTP, SIG_DFL, 0, stop);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);  // the process stops here; SIGCONT's handler runs before this returns
    ::sigprocmask(SIG_BLOCK, &stop, nullptr);
    SetAction(SIGTSTP, StopBySignal, SA_RESTART, AllSignalsBut(SIGCONT));
    // A stop that the kernel dropped leaves the program running, so it takes the terminal back.
    if (continuations == continuedBefore && holding != 0 && OwnsTerminal()) TakeBackAfterStop();
    errno = savedErrno;
}

// Installs the handlers for the ending signals, SIGTSTP and SIGCONT.
void InstallHandlers() {
    const sigset_t all = AllSignals();
    for (const int signalNumber : ENDING_SIGNALS) {
        SetActionWhereDefault(signalNumber, EndBySignal, ENDING_FLAGS, all);
    }
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
        SetActionWhereDefault(signalNumber, EndBySignal, ENDING_FLAGS, all);
    }
    // The stop handler lets SIGCONT in, so that its count shows whether the stop happened.
    SetActionWhereDefault(SIGTSTP, StopBySignal, SA_RESTART, AllSignalsBut(SIGCONT));
    SetActionWhereDefault(SIGCONT, ContinueAfterStop, SA_RESTART, all);
}

}  // namespace

bool TakeTerminal(const termios& userModes, const termios& programModes) {
    keptUserModes = userModes;
    keptProgramModes = programModes;
    InstallHandlers();
    holding = 1;
    return PutProgramState();
}

bool TakeTerminalIfForeground() {
    if (holding == 0) return true;
    if (!OwnsTerminal()) {
        inBackground = 1;
        return false;
    }
    inBackground = 0;
    // The program's state is put back whole, as after a stop; the handlers that may run
    // meanwhile put back or give back the same things, so none is left half done.
    if (inForce == 0 || !InProgramModes()) TakeBackAfterStop();
    return true;
}

bool WaitsForForeground() { return holding != 0 && inBackground != 0; }

void ReleaseTerminal() {
    // A signal in the middle would find the hand-over begun and leave it half done.
    const sigset_t all = AllSignals();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &all, &before);
    holding = 0;
    GiveBack();
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}
