// Commands not built yet: they do nothing.
#include "files/file_commands.h"

namespace quilm {

EntryPoint MoveCommand(Program&) { return EntryPoint::PollCommand; }
EntryPoint CopyCommand(Program&) { return EntryPoint::PollCommand; }
EntryPoint OpenCommand(Program&) { return EntryPoint::PollCommand; }
EntryPoint SaveCommand(Program&) { return EntryPoint::PollCommand; }
EntryPoint PrintCommand(Program&) { return EntryPoint::PollCommand; }

}  // namespace quilm
