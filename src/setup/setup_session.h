// What one visit of the SYSTEM SETUP screen holds besides the configuration itself.
#pragma once

#include <cstddef>

#include "console/text.h"
#include "setup/configuration.h"

namespace quilm {

struct SetupSession {
    explicit SetupSession(const Configuration& config)
        : PendingCursorFg(config.CursorFg),
          PendingCursorBg(config.CursorBg),
          PendingInfoTextFg(config.InfoTextFg),
          PendingInfoBg(config.InfoBg) {}

    // The next label to show: every visit starts again at the first.
    std::size_t NextLabel = 0;
    Text SetupLabel;

    // Chosen on this screen but put in force only when it ends, so the screen and its field
    // keep being drawn in the colours they started with.
    Colour PendingCursorFg;
    Colour PendingCursorBg;
    Colour PendingInfoTextFg;
    Colour PendingInfoBg;
};

// The configuration as the file holds it: the pending colours in their places.
Configuration ConfigurationToSave(const Configuration& config, const SetupSession& session);

// The end of the visit: the pending colours take effect.
void ApplyPendingColours(Configuration& config, const SetupSession& session);

}  // namespace quilm
