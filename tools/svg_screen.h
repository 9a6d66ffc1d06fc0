// A picture of the virtual screen as SVG: 80x25 cells in the 16-colour palette with their
// code page 437 glyphs; blinking cells blink.
#pragma once

#include <string>

#include "console/screen.h"

namespace quilm::pictures {

// The colour of palette entry 0-15 as "#rrggbb".
std::string PaletteColour(int colour);

std::string ScreenToSvg(const Screen& screen, const std::string& title);

}  // namespace quilm::pictures
