// The 13 colour fields of the SYSTEM SETUP screen and the rules for what they accept.
#pragma once

#include "console/text.h"
#include "setup/setup_session.h"

namespace quilm {

struct Program;

// Leads the user through the 13 colours, then sets the shadow colour from the new main text.
void RunColourFields(Program& program, SetupSession& session);

// An entry is taken when it lies in 0 to below `bound` and, applied as a whole colour, still
// does: 15.5 would be drawn as 16, a colour that does not exist.
bool IsAcceptedColour(double value, int bound);

// How a field shows a colour: the digits without the sign position ("15", ".5").
Text ColourFieldText(const Colour& colour);

}  // namespace quilm
