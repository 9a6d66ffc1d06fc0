// The running program: its console services and its state, handed to every routine.
#pragma once

#include "console/console.h"
#include "shell/program_state.h"

namespace quilm {

struct Program {
    Console console;
    ProgramState state;

    Screen& screen() { return console.screen; }
    Configuration& config() { return state.Config; }
    // Waits for a key and stores it in KeyPressed; a paste is dropped.
    const Text& ReadKey();
    // The same for a text field, which also takes a paste.
    const Text& ReadKeyOrPaste();
};

}  // namespace quilm
