// The information, warning and edit boxes with their drop shadows, and the two ways of
// waiting for an answer in them: the yes/no question and the any-key message.
#pragma once

#include "console/screen.h"

namespace quilm {

struct Program;

// Rows 15-17, columns 20-59; leaves InfoTextFg on InfoBg for the caller's text on row 16.
void ShowInfoBox(Program& program);
// Rows 10-12, columns 20-59; leaves WarningTextFg on WarningBg for the caller's text on row 11.
void ShowWarningBox(Program& program);
// Rows 19-21, columns 4-77, round the 70-cell field of row 20; leaves MainTextFgLow on black.
void ShowEditBox(Program& program);

// The waits for an answer. A Read stores each key in KeyPressed, a Wait does not; those that
// say InMainColours set MainTextFg on MainTextBg first. WaitForKey (console/keyboard.h) is the
// plain any-key wait.

// The yes/no waits park the cursor after `question`, and the any-key wait after `message`,
// which the caller has shown.

// Reads keys until one answers yes (true) or no (false), as YesNoAnswer tells them.
bool ReadYesNoInMainColours(Program& program, const PlacedText& question);
// Waits for one key, whichever it is.
void WaitForKeyInMainColours(Program& program, const PlacedText& message);
// Waits for keys until one answers yes (true) or no (false), as YesNoAnswer tells them.
bool WaitForYesNo(Program& program, const PlacedText& question);

// The warning box, the question (on its text row, row 11), and the yes/no answer.
bool AskInWarningBox(Program& program, const PlacedText& question);

}  // namespace quilm
