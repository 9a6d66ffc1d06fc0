// The commands that change single lines or the whole list in place.
#pragma once

#include "shell/entry_point.h"

namespace quilm {

EntryPoint EditCommand(Program& program);
EntryPoint InsertCommand(Program& program);
EntryPoint DeleteCommand(Program& program);
EntryPoint BlankCommand(Program& program);
EntryPoint NewCommand(Program& program);

}  // namespace quilm
