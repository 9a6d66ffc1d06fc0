// Edit: the current line in a 70-cell field in the edit box, stored back without double quotes.
#include <algorithm>

#include "entry/message_boxes.h"
#include "entry/text_field.h"
#include "shell/entry_point.h"
#include "shell/program.h"

namespace quilm {
namespace {

// The 70 characters of a line, on the middle row of the edit box.
constexpr FieldPlace kLineField{20, 6, kLineWidth};

}  // namespace

EntryPoint EditCommand(Program& program) {
    ProgramState& state = program.state;
    StartFieldInMode(program, "Ins");
    ShowEditBox(program);
    EditFieldAt(program, kLineField, state.Lines[state.CurrentLine]);
    program.screen().SetColour(state.Config.MainTextFg, state.Config.MainTextBg);
    // A line is written to a list file as one quoted field, so it may hold no double quote.
    std::replace(state.FieldText.begin(), state.FieldText.end(), '"', '\'');
    state.Lines[state.CurrentLine] = state.FieldText;
    return EntryPoint::RedrawAll;
}

}  // namespace quilm
