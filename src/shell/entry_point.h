// Where the main loop goes on after a key or a command.
#pragma once

namespace quilm {

enum class EntryPoint {
    ResetScreen,
    RedrawAll,
    RedrawList,
    RedrawCursor,
    PollCommand,
    EndProgram,  // Quit answered with yes: the loop ends
};

struct Program;
using Command = EntryPoint (*)(Program&);

}  // namespace quilm
