// Start-up of the program.
#include "shell/startup.h"

#include "shell/main_loop.h"
#include "shell/program.h"

namespace quilm {

// Defaults go into the configuration before the main loop is entered, and the state is initialised
// before ResetScreen, the first entry point, runs.
void RunProgram(Program& program) {
    SetConfigurationDefaults(program.config());
    EnterMainLoop(program);
}

void EnterMainLoop(Program& program) {
    InitialiseState(program.state);
    program.screen().SetCursorVisible(false);
    RunMainLoop(program, EntryPoint::ResetScreen);
}

}  // namespace quilm
