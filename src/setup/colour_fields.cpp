// The colour fields: each shows a colour, and a value in range replaces it.
#include "setup/colour_fields.h"

#include <array>
#include <cmath>
#include <string_view>

#include "console/record_numbers.h"
#include "setup/setup_screen.h"
#include "shell/program.h"

namespace quilm {
namespace {

// Asks for the 13 colours in table order and stores a usable value for each. RunColourField shows
// the current colour, reads a number and writes either the accepted entry or the colour it showed.
// Most entries go straight into the configuration, but the cursor and info colours go to pending
// members of the session. The shadow colour is derived once all fields are done.
constexpr int kColourFieldWidth = 2;

struct ColourField {
    Colour Configuration::*shows;
    // Where an accepted entry goes when the colour itself must wait for the end of the visit.
    Colour SetupSession::*pending;
    // Exclusive: 16 admits foregrounds up to 15, 8 admits backgrounds up to 7.
    int bound;
};

constexpr std::array<ColourField, 13> kColourFields = {{
    {&Configuration::MainTextFg, nullptr, kForegroundColours},
    {&Configuration::MainTextBg, nullptr, kBackgroundColours},
    {&Configuration::TitleTextFg, nullptr, kForegroundColours},
    {&Configuration::MenuTextFg, nullptr, kForegroundColours},
    {&Configuration::TitleMenuBg, nullptr, kBackgroundColours},
    {&Configuration::CursorFg, &SetupSession::PendingCursorFg, kForegroundColours},
    {&Configuration::CursorBg, &SetupSession::PendingCursorBg, kBackgroundColours},
    {&Configuration::WarningTextFg, nullptr, kForegroundColours},
    {&Configuration::WarningBg, nullptr, kBackgroundColours},
    {&Configuration::InfoTextFg, &SetupSession::PendingInfoTextFg, kForegroundColours},
    {&Configuration::InfoBg, &SetupSession::PendingInfoBg, kBackgroundColours},
    {&Configuration::BorderFg, nullptr, kForegroundColours},
    {&Configuration::BorderBg, nullptr, kBackgroundColours},
}};

void RunColourField(Program& program, SetupSession& session, const ColourField& field) {
    const Colour shown = program.config().*field.shows;
    const double entered =
        LeadingNumber(EditSetupField(program, session, ColourFieldText(shown), kColourFieldWidth));
    Colour& target = field.pending ? session.*field.pending : program.config().*field.shows;
    if (IsAcceptedColour(entered, field.bound)) {
        target = entered;
    } else {
        // Written even on a refusal, so a pending colour holds a value after its field has run.
        target = shown;
    }
}

}  // namespace

void RunColourFields(Program& program, SetupSession& session) {
    session.NextLabel = 0;
    for (const ColourField& field : kColourFields) RunColourField(program, session, field);
    // Has to follow the loop, which may change MainTextFg: a new 12 gives a shadow of 4.
    UpdateMainTextFgLow(program.config());
}

bool IsAcceptedColour(double value, int bound) {
    // Written as a negation so that NaN, which fails both comparisons, is refused. It also keeps
    // huge values from the conversion to int below.
    if (!(value >= 0 && value < bound)) return false;
    // For a bound of 8, 7.4 applies as 7 and passes, while 7.5 goes to the even 8 and is refused.
    return static_cast<int>(Colour(value)) < bound;
}

Text ColourFieldText(const Colour& colour) {
    return NumberText(std::fabs(colour.Value()));
}

}  // namespace quilm
