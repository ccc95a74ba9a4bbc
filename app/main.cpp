#include <cstdio>

#include "app/command_line.h"
#include "app/program_flow.h"
#include "app/puzzle_option.h"
#include "app/standard_descriptors.h"
#include "core/program_state.h"

int main(int argc, char** argv) {
    // Before anything is opened, so that nothing takes the place of a closed standard stream.
    if (!HoldStandardDescriptors()) return 2;
    const CommandLine command = ParseCommandLine(argc, argv);
    if (command.action != CommandAction::Interactive) return RunCommand(command);
    WatchOptions options;
    options.controls = command.controls;
    if (command.puzzle) {
        // A PUZZLE that is no puzzle is told before the terminal is touched.
        const PuzzleOption puzzle = ReadPuzzleOption(*command.puzzle);
        if (!puzzle.read) {
            std::fprintf(stderr, "%s\n", puzzle.fault.c_str());
            return 2;
        }
        if (puzzle.fresh) {
            options.freshPuzzle = true;
            options.freshGrade = puzzle.grade;
        } else {
            options.puzzle = puzzle.cells;
        }
    }
    ProgramState state;
    RunProgram(state, options);
}
