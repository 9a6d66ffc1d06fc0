// Commands not built yet: they do nothing.
#include "setup/setup_command.h"

namespace quilm {

EntryPoint SetupCommand(Program&) { return EntryPoint::PollCommand; }

}  // namespace quilm
