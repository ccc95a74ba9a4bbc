#include "console/terminal_device.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "console/key_decoder.h"
#include "console/terminal_handover.h"
#include "console/terminal_read.h"
#include "console/terminal_size.h"
#include "console/write_all.h"

namespace {

// How long an escape sequence cut at the end of a read, a lone ESC included, waits at most
// for its rest.
constexpr std::chrono::milliseconds ESCAPE_FOLLOW{15};

// How often a wait in the background looks whether the job has been brought to the foreground.
constexpr int FOREGROUND_LOOK_MS = 100;

bool opened = false;

// Polls standard input; -1 when the terminal is gone, else 1 when input is pending, 0 if not.
int InputReady(int timeoutMs) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&input, 1, timeoutMs);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (ready == 0) return 0;
        if ((input.revents & POLLIN) != 0) return 1;
        return -1;
    }
}

// The input a wait watches: none in the background, whose keys are the foreground job's.
int WatchedInput() { return WaitsForForeground() ? -1 : STDIN_FILENO; }

// How long a wait may last before it looks for the foreground again: no limit in the foreground.
int LookAgainMs(int timeoutMs) {
    if (!WaitsForForeground()) return timeoutMs;
    return timeoutMs < 0 ? FOREGROUND_LOOK_MS : std::min(timeoutMs, FOREGROUND_LOOK_MS);
}

}  // namespace

void TerminalDevice::Open() {
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
        std::fputs("cellarithmics: standard input and standard output must be a terminal\n",
                   stderr);
        std::exit(1);
    }
    if (opened) return;
    termios userModes{};
    if (::tcgetattr(STDIN_FILENO, &userModes) != 0) {
        std::perror("cellarithmics: cannot read the terminal's modes");
        std::exit(1);
    }
    opened = true;
    WatchTerminalResizes();
    std::atexit(ReleaseTerminal);

    termios raw = userModes;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    if (!TakeTerminal(userModes, raw)) Lost();
}

void TerminalDevice::Write(std::string_view bytes) {
    // A full terminal holds the program as a blocking write would, for as long as it stays full.
    if (!WriteAllBytes(STDOUT_FILENO, bytes.data(), bytes.size(), -1)) Lost();
}

std::string TerminalDevice::PollKey() { return DecodeKey(ReadPending()); }

std::vector<std::string> TerminalDevice::TakeKeys() { return DecodeKeys(ReadPending()); }

std::string TerminalDevice::ReadPending() {
    std::string bytes;
    if (!TakeTerminalIfForeground()) return bytes;
    // The wait for the rest of a sequence starts when a read first ends inside it, so that a
    // sequence whose bytes trickle in holds the read no longer than a sequence that stops.
    // The epoch of the clock stands for no wait begun.
    std::chrono::steady_clock::time_point followUntil{};
    for (int timeoutMs = 0;;) {
        const int ready = InputReady(timeoutMs);
        if (ready < 0) Lost();
        if (ready == 0) break;
        const InputRead got = ReadInput(STDIN_FILENO, bytes);
        if (got == InputRead::GONE) Lost();
        if (got == InputRead::NONE) break;
        // A final ESC is the Esc key, and a cut sequence yields nothing, only when the rest
        // does not follow at once: a terminal may send a sequence in more than one piece.
        timeoutMs = 0;
        if (!EndsInsideEscapeSequence(bytes)) {
            followUntil = {};
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (followUntil == std::chrono::steady_clock::time_point{})
            followUntil = now + ESCAPE_FOLLOW;
        if (followUntil > now) {
            // Rounded up, so that the last wait does not end just before the deadline.
            timeoutMs = static_cast<int>(
                std::chrono::ceil<std::chrono::milliseconds>(followUntil - now).count());
        }
    }
    return bytes;
}

void TerminalDevice::AwaitInput() {
    if (WaitForInputOrResize(WatchedInput(), LookAgainMs(-1)) < 0) Lost();
}

ScreenSize TerminalDevice::Size() { return QueryTerminalSize(STDOUT_FILENO); }

bool TerminalDevice::ReportsResizes() { return TerminalResizesWatched(); }

ScreenNotice TerminalDevice::TakeScreenNotice() { return TakeScreenNotices(); }

void TerminalDevice::Pause(std::chrono::milliseconds length) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(length);
    timespec remaining{static_cast<time_t>(seconds.count()),
                       static_cast<long>(std::chrono::nanoseconds(length - seconds).count())};
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

bool TerminalDevice::AwaitInputFor(std::chrono::milliseconds length) {
    const auto until = std::chrono::steady_clock::now() + length;
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        const int ready =
            WaitForInputOrResize(WatchedInput(), LookAgainMs(static_cast<int>(left.count())));
        if (ready < 0) Lost();
        if (ready > 0) return true;
    }
}

void TerminalDevice::End(int status) {
    ReleaseTerminal();
    std::exit(status);
}

void TerminalDevice::Lost() {
    ReleaseTerminal();
    std::exit(1);
}
