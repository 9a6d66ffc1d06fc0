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

constexpr int kForeground = 16;
constexpr int kBackground = 8;
constexpr int kColourFieldWidth = 2;

struct ColourField {
    Colour Configuration::*shows;
    // Where an accepted entry goes when the colour itself must wait for the end of the visit.
    Colour SetupSession::*pending;
    int bound;
};

constexpr std::array<ColourField, 13> kColourFields = {{
    {&Configuration::MainTextFg, nullptr, kForeground},
    {&Configuration::MainTextBg, nullptr, kBackground},
    {&Configuration::TitleTextFg, nullptr, kForeground},
    {&Configuration::MenuTextFg, nullptr, kForeground},
    {&Configuration::TitleMenuBg, nullptr, kBackground},
    {&Configuration::CursorFg, &SetupSession::PendingCursorFg, kForeground},
    {&Configuration::CursorBg, &SetupSession::PendingCursorBg, kBackground},
    {&Configuration::WarningTextFg, nullptr, kForeground},
    {&Configuration::WarningBg, nullptr, kBackground},
    {&Configuration::InfoTextFg, &SetupSession::PendingInfoTextFg, kForeground},
    {&Configuration::InfoBg, &SetupSession::PendingInfoBg, kBackground},
    {&Configuration::BorderFg, nullptr, kForeground},
    {&Configuration::BorderBg, nullptr, kBackground},
}};

void RunColourField(Program& program, SetupSession& session, const ColourField& field) {
    const Colour shown = program.config().*field.shows;
    const double entered =
        LeadingNumber(EditSetupField(program, session, ColourFieldText(shown), kColourFieldWidth));
    Colour& target = field.pending ? session.*field.pending : program.config().*field.shows;
    if (IsAcceptedColour(entered, field.bound)) {
        target = entered;
    } else {
        target = shown;
    }
}

}  // namespace

void RunColourFields(Program& program, SetupSession& session) {
    session.NextLabel = 0;
    for (const ColourField& field : kColourFields) RunColourField(program, session, field);
    UpdateMainTextFgLow(program.config());
}

double LeadingNumber(const Text& text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == Text::npos ? 0 : NumberFromText(std::string_view(text).substr(start)).value;
}

bool IsAcceptedColour(double value, int bound) {
    if (!(value >= 0 && value < bound)) return false;
    return static_cast<int>(Colour(value)) < bound;
}

Text ColourFieldText(const Colour& colour) {
    return NumberText(std::fabs(colour.Value()));
}

}  // namespace quilm
