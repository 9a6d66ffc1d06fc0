// Start-up: from the first screen to the main loop.
#pragma once

namespace quilm {

struct Program;

// The whole run of the program, from start-up to Quit.
void RunProgram(Program& program);

// The last steps of start-up: the initial state, the hidden cursor and the main loop.
void EnterMainLoop(Program& program);

}  // namespace quilm
