// New: after the question, an empty unnamed list with the window back on line 1.
#include "entry/box_texts.h"
#include "entry/message_boxes.h"
#include "shell/entry_point.h"
#include "shell/program.h"

namespace quilm {

// The program keeps no record of unsaved changes, so the question comes every time.
EntryPoint NewCommand(Program& program) {
    if (!AskInWarningBox(program, box_text::AbandonList)) return EntryPoint::RedrawList;
    ProgramState& state = program.state;
    state.Lines.Clear();
    state.ListName = "new file";
    state.TopLine = 1;
    state.CursorRow = 1;
    return EntryPoint::RedrawAll;
}

}  // namespace quilm
