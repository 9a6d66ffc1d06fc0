// The file and printer defaults of the SYSTEM SETUP screen.
#pragma once

#include "console/text.h"
#include "setup/setup_session.h"

namespace quilm {

struct Program;

// The data path, the default file name and the two printer options, each with its heading.
void RunDefaultFields(Program& program, SetupSession& session);

// The path as it is stored: trailing blanks cut after the first 38 characters, a "\" at the
// end, and "A:\" for a field of blanks.
void NormalisePath(Text& fieldText);

// A printer option as it is stored: y, Y, n or N as typed, anything else "Y".
Text PrinterOption(const Text& fieldText);

}  // namespace quilm
