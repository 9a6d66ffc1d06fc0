// The SYSTEM SETUP screen: colours, file and printer defaults, and their save.
#pragma once

#include "shell/entry_point.h"

namespace quilm {

EntryPoint SetupCommand(Program& program);

}  // namespace quilm
