#include "app/command_line.h"
#include "app/program_flow.h"
#include "core/program_state.h"

int main(int argc, char** argv) {
    const CommandLine command = ParseCommandLine(argc, argv);
    if (command.action != CommandAction::Interactive) return RunCommand(command);
    ProgramState state;
    RunProgram(state);
}
