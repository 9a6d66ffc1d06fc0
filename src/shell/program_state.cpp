// Initial values of the program state.
#include "shell/program_state.h"

namespace quilm {

void InitialiseState(ProgramState& state) {
    state.TopLine = 1;
    state.CursorRow = 1;
    state.CurrentLine = 1;
    state.ListName = "new file";
    state.EntryMode = "Ins";
    state.FieldCancelled = 0;
    state.Lines.Clear();
    state.KeptLines.Clear();
}

}  // namespace quilm
