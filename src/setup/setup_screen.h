// Drawing the SYSTEM SETUP screen and showing its fields and messages.
#pragma once

#include "console/screen.h"
#include "console/text.h"
#include "setup/setup_session.h"

namespace quilm {

struct Program;

// Frame, ruler and the palette of every foreground on every background.
void DrawSetupScreen(Program& program);

// Shows the next field with its label at row 19 and lets the user edit `offered` in a field
// `width` cells wide; gives back FieldText, filled to the width.
const Text& EditSetupField(Program& program, SetupSession& session, const Text& offered, int width);

// A heading or outcome at row 16, or a progress text at row 19, in the screen's colours.
void ShowSetupHeading(Program& program, const Text& text);
void ShowSetupProgress(Program& program, const Text& text);
// Where those two show `text`.
PlacedText SetupHeadingPlace(const char* text);
PlacedText SetupProgressPlace(const char* text);

}  // namespace quilm
