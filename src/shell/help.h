// The help page of the twelve commands (F1).
#pragma once

#include "shell/entry_point.h"

namespace quilm {

EntryPoint HelpCommand(Program& program);

}  // namespace quilm
