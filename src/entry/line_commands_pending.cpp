// Commands not built yet: they do nothing.
#include "entry/line_commands.h"

namespace quilm {

EntryPoint EditCommand(Program&) { return EntryPoint::PollCommand; }
EntryPoint InsertCommand(Program&) { return EntryPoint::PollCommand; }
EntryPoint DeleteCommand(Program&) { return EntryPoint::PollCommand; }
EntryPoint BlankCommand(Program&) { return EntryPoint::PollCommand; }
EntryPoint NewCommand(Program&) { return EntryPoint::PollCommand; }

}  // namespace quilm
