// Insert, Delete and Blank: change the list at the current line, asking before text is lost.
#include "entry/box_texts.h"
#include "entry/message_boxes.h"
#include "shell/entry_point.h"
#include "shell/program.h"

namespace quilm {

// The commands edit state.Lines in place and return RedrawList whether or not anything changed. A
// question appears only when the line about to be lost holds text, and a no leaves the list
// untouched. The list keeps its length, since a shift fills the freed slot with a blank line.
EntryPoint InsertCommand(Program& program) {
    ProgramState& state = program.state;
    if (!IsBlankLine(state.Lines[kListLines]) && !AskInWarningBox(program, box_text::LoseLine99)) {
        return EntryPoint::RedrawList;
    }
    // The old line 99 is overwritten first and lost.
    for (int line = kListLines - 1; line >= state.CurrentLine; --line)
        state.Lines[line + 1] = state.Lines[line];
    state.Lines[state.CurrentLine] = BlankLine();
    return EntryPoint::RedrawList;
}

EntryPoint DeleteCommand(Program& program) {
    ProgramState& state = program.state;
    if (!IsBlankLine(state.Lines[state.CurrentLine]) &&
        !AskInWarningBox(program, box_text::DeleteThisLine)) {
        return EntryPoint::RedrawList;
    }
    // Running upwards copies each line before it is overwritten; with the last line current the
    // loop does not run, and the line is just blanked.
    for (int line = state.CurrentLine; line < kListLines; ++line)
        state.Lines[line] = state.Lines[line + 1];
    state.Lines[kListLines] = BlankLine();
    return EntryPoint::RedrawList;
}

EntryPoint BlankCommand(Program& program) {
    ProgramState& state = program.state;
    if (IsBlankLine(state.Lines[state.CurrentLine])) return EntryPoint::RedrawList;
    if (AskInWarningBox(program, box_text::BlankThisLine))
        state.Lines[state.CurrentLine] = BlankLine();
    return EntryPoint::RedrawList;
}

}  // namespace quilm
