// The Setup command: the colours, the defaults, the save, then the main screen in the new colours.
#include "setup/colour_fields.h"
#include "setup/default_fields.h"
#include "setup/setup_save.h"
#include "setup/setup_screen.h"
#include "shell/entry_point.h"
#include "shell/program.h"

namespace quilm {

EntryPoint SetupCommand(Program& program) {
    SetupSession session(program.config());
    DrawSetupScreen(program);
    RunColourFields(program, session);
    RunDefaultFields(program, session);
    AskAndSaveConfiguration(program, session);
    ApplyPendingColours(program.config(), session);
    return EntryPoint::ResetScreen;
}

}  // namespace quilm
