// The one-line text-entry field through which every typed answer passes, and its entry mode.
#pragma once

#include "console/text.h"

namespace quilm {

struct Program;

// Where a field stands on the screen: its first cell and its width.
struct FieldPlace {
    int row;
    int column;
    int width;
};

// Edits FieldText in place at FieldRow/FieldColumn over FieldWidth cells until Enter or Esc.
// Enter: FieldText filled out with blanks to FieldWidth. Esc: FieldText = FieldSaved and
// FieldCancelled = 1. Leaves InfoTextFg on InfoBg in force.
void EditField(Program& program);

// Sets FieldRow, FieldColumn, FieldWidth, FieldText (to `offered`) and FieldSaved, then runs
// EditField. FieldCancelled is left as it was: a caller that asks whether Esc ended this field
// clears it first.
void EditFieldAt(Program& program, const FieldPlace& place, const Text& offered);

// Switches EntryMode between "Ins" and "Ovr" and shows it at row 1, column 58 on any screen.
void ToggleEntryMode(Program& program);

// Shows `mode` on the status line as the field starts: the other mode is set, then toggled.
void StartFieldInMode(Program& program, const char* mode);

}  // namespace quilm
