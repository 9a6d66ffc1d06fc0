// Built-in defaults of the configuration and the derived shadow colour.
#include "setup/configuration.h"

namespace quilm {

void SetConfigurationDefaults(Configuration& configuration) {
    configuration = Configuration{};
    UpdateMainTextFgLow(configuration);
}

void UpdateMainTextFgLow(Configuration& configuration) {
    // Folded from the colour as applied, so a fraction never puts the shadow outside 0-7.
    const int fg = configuration.MainTextFg;
    configuration.MainTextFgLow = fg >= 8 ? fg - 8 : fg;
}

}  // namespace quilm
