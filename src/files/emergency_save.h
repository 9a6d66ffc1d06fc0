// The last chance for the list when the program is stopped from outside (hang-up, SIGTERM).
#pragma once

namespace quilm {

struct Program;

// Called after the terminal has been given back; must not wait for keys or draw.
void EmergencySave(Program& program);

}  // namespace quilm
