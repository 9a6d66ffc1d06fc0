// The 18 configuration values: 13 screen colours, the shadow colour, file and printer defaults.
#pragma once

#include "console/text.h"
#include "setup/colour.h"

namespace quilm {

// The name of the configuration file, in the working directory or the user's own folder.
inline constexpr const char* kConfigurationFileName = "QUILM.CFG";

struct Configuration {
    Colour MainTextFg = 15;
    Colour MainTextBg = 7;
    Colour TitleTextFg = 15;
    Colour MenuTextFg = 7;
    Colour TitleMenuBg = 0;
    Colour CursorFg = 15;
    Colour CursorBg = 0;
    Colour WarningTextFg = 15;
    Colour WarningBg = 2;
    Colour InfoTextFg = 15;
    Colour InfoBg = 3;
    Colour BorderFg = 15;
    Colour BorderBg = 7;
    Colour MainTextFgLow = 7;
    Text DataPath = "A:\\";
    Text DefaultName = "LIST1";
    Text DoubleSpacing = "Y";
    Text DateTimeHeading = "Y";
};

void SetConfigurationDefaults(Configuration& configuration);
void UpdateMainTextFgLow(Configuration& configuration);

// A stored yes/no option is on only for "Y" and "y".
inline bool IsOptionOn(const Text& option) {
    return option == "Y" || option == "y";
}

}  // namespace quilm
