// The rules the program state keeps at every key, whatever is typed: checked by the soak and
// the fuzz targets while the whole program runs.
#pragma once

#include <string>

#include "shell/program_state.h"

namespace quilm::test {

// What is wrong with the state, or "" when nothing is: every line 70 characters without a
// double quote, TopLine 1-82, CursorRow 1-18. A line read from a file made elsewhere may have
// any length and hold double quotes; such lines are told by `foreignMark`, a byte that the
// foreign files put in every line and the keys never type (0: there are no such lines).
std::string BrokenInvariant(const ProgramState& state, char foreignMark = 0);

// The same, and CurrentLine = TopLine + CursorRow - 1, which holds whenever the main loop
// waits for a command key.
std::string BrokenInvariantAtCommand(const ProgramState& state, char foreignMark = 0);

}  // namespace quilm::test
