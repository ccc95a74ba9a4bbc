#include "app/generate_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "app/puzzle_generator.h"
#include "app/solve_command.h"
#include "console/write_all.h"

int RunGenerateCommand(const GenerateOptions& options) {
    const GenerateSettings settings{options.seed ? *options.seed : RandomSeed(), options.symmetric,
                                    options.grade};
    int error = 0;
    const bool written = GeneratePuzzles(
        settings, options.count, SolvingThreads(options.jobs), [&error](std::string_view lines) {
            if (WriteAllBytes(STDOUT_FILENO, lines.data(), lines.size(), -1)) return true;
            error = errno;
            return false;
        });
    if (written) return 0;
    // A reader that stopped reading wants no more; any other failure is worth a line.
    if (error != EPIPE) {
        const std::string message =
            std::string("cellarithmics: standard output: ") + std::strerror(error) + "\n";
        WriteAllBytes(STDERR_FILENO, message.data(), message.size(), -1);
    }
    return 2;
}
