// The pending colours of a setup visit: written to the file with it, in force at its end.
#include "setup/setup_session.h"

namespace quilm {

Configuration ConfigurationToSave(const Configuration& config, const SetupSession& session) {
    Configuration values = config;
    values.CursorFg = session.PendingCursorFg;
    values.CursorBg = session.PendingCursorBg;
    values.InfoTextFg = session.PendingInfoTextFg;
    values.InfoBg = session.PendingInfoBg;
    return values;
}

void ApplyPendingColours(Configuration& config, const SetupSession& session) {
    config = ConfigurationToSave(config, session);
}

}  // namespace quilm
