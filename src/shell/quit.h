// Quit: the question, and the end of the program.
#pragma once

#include "shell/entry_point.h"

namespace quilm {

EntryPoint QuitCommand(Program& program);

}  // namespace quilm
