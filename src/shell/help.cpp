// Commands not built yet: they do nothing.
#include "shell/help.h"

namespace quilm {

EntryPoint HelpCommand(Program&) { return EntryPoint::PollCommand; }

}  // namespace quilm
