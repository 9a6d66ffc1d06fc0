// The configuration as one readable text, so a failed comparison shows every value.
#pragma once

#include <sstream>
#include <string>

#include "setup/configuration.h"

namespace quilm::test {

inline std::string Describe(const Configuration& c) {
    std::ostringstream out;
    for (const Colour& colour :
         {c.MainTextFg, c.MainTextBg, c.TitleTextFg, c.MenuTextFg, c.TitleMenuBg, c.CursorFg,
          c.CursorBg, c.WarningTextFg, c.WarningBg, c.InfoTextFg, c.InfoBg, c.BorderFg, c.BorderBg,
          c.MainTextFgLow}) {
        out << colour.Value() << ',';
    }
    out << '[' << c.DataPath << "],[" << c.DefaultName << "],[" << c.DoubleSpacing << "],["
        << c.DateTimeHeading << ']';
    return out.str();
}

inline Configuration Defaults() {
    Configuration c;
    SetConfigurationDefaults(c);
    return c;
}

// The line the program writes for the defaults after one pass through setup: 60 bytes.
inline const std::string kDefaultLine =
    "15,7,15,7,0,15,0,15,2,15,3,15,7,7,\"A:\\\",\"LIST1   \",\"Y\",\"Y\"\r\n";

}  // namespace quilm::test
