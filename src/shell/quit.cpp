// Quit: asks, and on yes leaves the screen light grey on black with the cursor shown.
#include "entry/box_texts.h"
#include "entry/message_boxes.h"
#include "shell/entry_point.h"
#include "shell/program.h"

namespace quilm {

// Nothing is saved on the way out; the terminal front end gives the terminal back.
EntryPoint QuitCommand(Program& program) {
    if (!AskInWarningBox(program, box_text::Quit)) return EntryPoint::RedrawList;
    Screen& screen = program.screen();
    screen.SetColour(7, 0);
    screen.ClearScreen();
    screen.SetCursorVisible(true);
    return EntryPoint::EndProgram;
}

}  // namespace quilm
