#include "console/terminal_size.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

// A self-pipe: the SIGWINCH handler writes a byte, so a sleeping poll(2) wakes at once and a
// resize that comes just before the sleep is not missed.
int resizeRead = -1;
int resizeWrite = -1;
// Set only once the handler is in place: before that a resize is noted nowhere.
bool resizesWatched = false;

// Counted by the handlers and compared with what was last taken, so that a notice that comes
// while one is taken is never lost.
volatile std::sig_atomic_t resizesNoted = 0;
volatile std::sig_atomic_t repaintsNoted = 0;
std::sig_atomic_t resizesTaken = 0;
std::sig_atomic_t repaintsTaken = 0;

void WakeWaiters() {
    const int savedErrno = errno;
    const char notice = 1;
    // The pipe is non-blocking: when it is full a wake-up is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(resizeWrite, &notice, 1);
    errno = savedErrno;
}

void NoteResize(int /*signalNumber*/) {
    resizesNoted = resizesNoted + 1;
    WakeWaiters();
}

void DrainResizeNotices() {
    char buffer[64];
    while (::read(resizeRead, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

void WakeInputWait() { WakeWaiters(); }

void NoteRepaintDue() {
    repaintsNoted = repaintsNoted + 1;
    WakeWaiters();
}

ScreenNotice TakeScreenNotices() {
    const std::sig_atomic_t resizes = resizesNoted;
    const std::sig_atomic_t repaints = repaintsNoted;
    const ScreenNotice notice{resizes != resizesTaken, repaints != repaintsTaken};
    resizesTaken = resizes;
    repaintsTaken = repaints;
    return notice;
}

ScreenSize QueryTerminalSize(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
    return {size.ws_row, size.ws_col};
}

void WatchTerminalResizes() {
    if (resizeRead >= 0) return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    resizeRead = ends[0];
    resizeWrite = ends[1];
    struct sigaction action {};
    action.sa_handler = NoteResize;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    resizesWatched = ::sigaction(SIGWINCH, &action, nullptr) == 0;
}

bool TerminalResizesWatched() { return resizesWatched; }

int WaitForInputOrResize(int inputFd, int timeoutMs) {
    pollfd watched[2] = {{inputFd, POLLIN, 0}, {resizeRead, POLLIN, 0}};
    // A negative descriptor is skipped by poll(2), so this works before watching starts.
    for (;;) {
        const int ready = ::poll(watched, 2, timeoutMs);
        if (ready < 0) {
            // An interrupted wait ends early; callers with a limit wait again for the rest.
            if (errno == EINTR) {
                if (timeoutMs >= 0) return 0;
                continue;
            }
            return -1;
        }
        if (ready == 0) return 0;
        if ((watched[1].revents & POLLIN) != 0) {
            DrainResizeNotices();
            return 0;
        }
        if ((watched[0].revents & POLLIN) != 0) return 1;
        if (watched[0].revents != 0) return -1;
    }
}
