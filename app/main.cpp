#include "app/program_flow.h"
#include "core/program_state.h"

int main() {
    ProgramState state;
    RunProgram(state);
}
