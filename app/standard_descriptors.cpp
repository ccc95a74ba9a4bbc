#include "app/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "console/write_all.h"

bool HoldStandardDescriptors() {
    constexpr std::array<std::string_view, 3> NAMES = {"standard input", "standard output",
                                                       "standard error"};
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        // open(2) takes the lowest free descriptor, and those below `fd` are open by now, so
        // /dev/null lands on `fd`. Read-only for all three: a write to output or error fails.
        if (::open("/dev/null", O_RDONLY) >= 0) continue;
        const std::string line =
            "cellarithmics: " + std::string(NAMES[static_cast<std::size_t>(fd)]) +
            " is closed and /dev/null cannot be opened: " + std::strerror(errno) + "\n";
        WriteAllBytes(STDERR_FILENO, line.data(), line.size(), -1);
        return false;
    }
    return true;
}
