// The 25x80 cells as the Windows console draws them: a UTF-16 glyph and a PC attribute each.
#pragma once

#include <windows.h>

#include <array>

#include "console/screen.h"

namespace quilm {

using ConsoleRow = std::array<CHAR_INFO, kScreenColumns>;
using ConsoleFrame = std::array<ConsoleRow, kScreenRows>;

// The console's attribute is the PC's: the foreground in the low four bits, the background in
// the next three, and blink in the top bit, which the console shows as a bright background.
WORD AttributeOf(const Cell& cell);

ConsoleFrame FrameOf(const Screen& screen);

}  // namespace quilm
