/*
 * Runs the solve pipeline on one stream: the callback feeds it from the stream's buffer, and its
 * result is returned unchanged.
 */
#include "tests/support/solve_stream.h"

#include "app/solve_command.h"

bool SolveStream(std::istream& input, std::string_view file, std::ostream& output,
                 std::ostream& errors, const SolveOptions& options, SolveTally& tally) {
    return RunSolvePipeline(
        options, [&](SolveFeed& feed) { ReadSolveInput(feed, *input.rdbuf(), file); }, output,
        errors, tally);
}
