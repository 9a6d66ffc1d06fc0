// The command letters of the menu bar and the commands they start.
#pragma once

#include "console/text.h"
#include "shell/entry_point.h"

namespace quilm {

// The command for a key text, in either case; nullptr when the key selects no command.
Command FindCommand(const Text& keyText);

}  // namespace quilm
