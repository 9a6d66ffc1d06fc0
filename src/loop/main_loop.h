// The main loop: graded redraws, one key, then a movement or a command from the command table.
#pragma once

#include "console/text.h"
#include "shell/entry_point.h"

namespace quilm {

struct Program;

// Runs from `start` until Quit is answered with yes. Commands return where to go on, so the
// loop stays flat and the stack never grows however long the session runs.
void RunMainLoop(Program& program, EntryPoint start);

// Draws what the main loop draws from `from` on, down to the marker, and waits for no key.
void DrawMainScreenFrom(Program& program, EntryPoint from);

// One key of PollCommand: reads it into KeyPressed and says where the loop goes on.
EntryPoint PollCommand(Program& program);

// The command table (command_table.cpp): the command a key text starts, in either case;
// nullptr when the key selects no command.
Command FindCommand(const Text& keyText);

}  // namespace quilm
