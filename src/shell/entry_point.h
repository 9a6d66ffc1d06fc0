// The commands of the main loop, and where the loop goes on after a key or a command.
#pragma once

#include "console/text.h"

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

// Each command runs to its end and returns the entry point that repaints what it disturbed.
// In entry/: the line commands and New.
EntryPoint EditCommand(Program&);
EntryPoint InsertCommand(Program&);
EntryPoint DeleteCommand(Program&);
EntryPoint BlankCommand(Program&);
EntryPoint NewCommand(Program&);
// In files/: Move and Copy, the list files, and printing.
EntryPoint MoveCommand(Program&);
EntryPoint CopyCommand(Program&);
EntryPoint OpenCommand(Program&);
EntryPoint SaveCommand(Program&);
EntryPoint PrintCommand(Program&);
// Open with `name` as if typed into its field, over the main screen: the progress in the
// information box, and on a failure Open's message and a key, with list and ListName unchanged.
EntryPoint OpenNamedList(Program& program, const Text& name);
// In setup/ the SYSTEM SETUP screen; in shell/ the help page (F1) and Quit.
EntryPoint SetupCommand(Program&);
EntryPoint HelpCommand(Program&);
EntryPoint QuitCommand(Program&);

}  // namespace quilm
