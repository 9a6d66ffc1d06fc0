// Moving and copying lines, list files, and printing.
#pragma once

#include "shell/entry_point.h"

namespace quilm {

EntryPoint MoveCommand(Program& program);
EntryPoint CopyCommand(Program& program);
EntryPoint OpenCommand(Program& program);
EntryPoint SaveCommand(Program& program);
EntryPoint PrintCommand(Program& program);

}  // namespace quilm
