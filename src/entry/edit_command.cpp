// Edit: the current line in a 70-cell field in the edit box, stored back without double quotes.
#include <algorithm>

#include "entry/message_boxes.h"
#include "entry/text_field.h"
#include "shell/entry_point.h"
#include "shell/program.h"

namespace quilm {

EntryPoint EditCommand(Program& program) {
    ProgramState& state = program.state;
    // Setting the other mode and toggling shows "Ins" on the status line as the field starts.
    state.EntryMode = "Ovr";
    ToggleEntryMode(program);
    state.FieldColumn = 6;
    state.FieldRow = 20;
    state.FieldWidth = 70;
    state.FieldText = state.Lines[state.CurrentLine];
    state.FieldSaved = state.FieldText;
    state.EntryMode = "Ins";
    ShowEditBox(program);
    EditField(program);
    program.screen().SetColour(state.Config.MainTextFg, state.Config.MainTextBg);
    // A line is written to a list file as one quoted field, so it may hold no double quote.
    std::replace(state.FieldText.begin(), state.FieldText.end(), '"', '\'');
    state.Lines[state.CurrentLine] = state.FieldText;
    return EntryPoint::RedrawAll;
}

}  // namespace quilm
