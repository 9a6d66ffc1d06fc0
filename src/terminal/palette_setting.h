// QUILM_PALETTE: the PC's colours or the terminal's own, for either front end.
#pragma once

#include <string>

namespace quilm {

// Which colours the screens take on a terminal that can show more than its own sixteen.
enum class PaletteChoice {
    Pc,        // the PC colours themselves wherever the terminal can show them
    Terminal,  // the terminal's own sixteen, as its theme has them
};

struct PaletteSetting {
    PaletteChoice choice = PaletteChoice::Pc;
    std::string problem;  // why the setting cannot be used, or ""
};

// From the value of QUILM_PALETTE (nullptr when it is not set).
PaletteSetting ChosenPalette(const char* setting);

}  // namespace quilm
