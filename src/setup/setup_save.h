// The end of the SYSTEM SETUP screen: the save question, the write and its retry.
#pragma once

#include "setup/setup_session.h"

namespace quilm {

struct Program;

// Asks whether to save, writes the configuration file on a yes (again after a failure as long
// as the user asks for it) and shows the outcome until a key is pressed.
void AskAndSaveConfiguration(Program& program, const SetupSession& session);

}  // namespace quilm
