// The one-line text-entry field through which every typed answer passes, and its entry mode.
#pragma once

namespace quilm {

struct Program;

// Edits FieldText in place at FieldRow/FieldColumn over FieldWidth cells until Enter or Esc.
// Enter: FieldText filled out with blanks to FieldWidth. Esc: FieldText = FieldSaved and
// FieldCancelled = 1. Leaves InfoTextFg on InfoBg in force.
void EditField(Program& program);

// Switches EntryMode between "Ins" and "Ovr" and shows it at row 1, column 58 on any screen.
void ToggleEntryMode(Program& program);

}  // namespace quilm
