// MoveCommand and CopyCommand: rearranging whole lines by a typed line number.
#include <optional>

#include "entry/message_boxes.h"
#include "entry/text_field.h"
#include "files/file_texts.h"
#include "files/list_rearranging.h"
#include "shell/entry_point.h"
#include "shell/program.h"

namespace quilm {
namespace {

// Reads a line number in the two-cell field; nothing when it is refused.
std::optional<int> AskLineNumber(Program& program, const FieldPlace& place) {
    ProgramState& state = program.state;
    // Cleared first because the test after the edit reads it: a 1 left by an earlier field would
    // refuse this answer.
    state.FieldCancelled = 0;
    EditFieldAt(program, place, Blanks(place.width));
    if (state.FieldText == Blanks(place.width) || state.FieldCancelled == 1) return std::nullopt;
    return EnteredLineFrom(state.FieldText, state.CurrentLine);
}

}  // namespace

EntryPoint MoveCommand(Program& program) {
    ShowInfoBox(program);
    program.screen().PrintLineAt(files_text::kMovePrompt);
    StartFieldInMode(program, "Ins");
    if (const auto enteredLine = AskLineNumber(program, files_text::kMoveField)) {
        MoveLine(program.state.Lines, program.state.CurrentLine, *enteredLine);
    }
    return EntryPoint::RedrawList;
}

// Here the typed number is the source and the current line the target, and no other line shifts.
EntryPoint CopyCommand(Program& program) {
    StartFieldInMode(program, "Ins");
    ShowInfoBox(program);
    program.screen().PrintLineAt(files_text::kCopyPrompt);
    const auto enteredLine = AskLineNumber(program, files_text::kCopyField);
    if (!enteredLine) return EntryPoint::RedrawList;
    ListStore& lines = program.state.Lines;
    // A reference, so the assignment at the end writes into the list itself.
    Text& current = lines[program.state.CurrentLine];
    // Only a target that holds text needs the question; any answer but yes leaves the list
    // unchanged.
    if (!IsBlankLine(current)) {
        ShowWarningBox(program);
        program.screen().PrintLineAt(files_text::kOverwriteQuestion);
        if (!ReadYesNoInMainColours(program, files_text::kOverwriteQuestion))
            return EntryPoint::RedrawList;
    }
    current = lines[*enteredLine];
    return EntryPoint::RedrawList;
}

}  // namespace quilm
