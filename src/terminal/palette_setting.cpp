// Reading QUILM_PALETTE.
#include "terminal/palette_setting.h"

#include <cstring>

namespace quilm {

// Matches the value exactly, so "PC" is refused, while unset or empty means the default.
PaletteSetting ChosenPalette(const char* setting) {
    if (setting == nullptr || *setting == '\0' || std::strcmp(setting, "pc") == 0) return {};
    if (std::strcmp(setting, "terminal") == 0) return {PaletteChoice::Terminal, ""};
    // The choice is Pc here too, so callers must check problem first.
    return {PaletteChoice::Pc, std::string("QUILM_PALETTE is \"") + setting +
                                   "\"; it can be pc (the default) or terminal"};
}

}  // namespace quilm
