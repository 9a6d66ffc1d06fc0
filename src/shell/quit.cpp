// Commands not built yet: they do nothing.
#include "shell/quit.h"

namespace quilm {

EntryPoint QuitCommand(Program&) { return EntryPoint::PollCommand; }

}  // namespace quilm
