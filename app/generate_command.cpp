/*
 * Turns the options into settings, drawing a seed only when none is given, and has GeneratePuzzles
 * hand its lines to WriteOrReport; a false result becomes exit status 2.
 */
#include "app/generate_command.h"

#include <unistd.h>

#include <string_view>

#include "app/fd_streams.h"
#include "app/puzzle_generator.h"
#include "app/solve_command.h"

int RunGenerateCommand(const GenerateOptions& options) {
    const GenerateSettings settings{options.seed ? *options.seed : RandomSeed(), options.symmetric,
                                    options.grade};
    const bool written =
        GeneratePuzzles(settings, options.count, SolvingThreads(options.jobs),
                        [](std::string_view lines) { return WriteOrReport(STDOUT_FILENO, lines); });
    return written ? 0 : 2;
}
