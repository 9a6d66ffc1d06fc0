// The whole run of the editor in the Windows console, from taking it over to giving it back.
#pragma once

#include <optional>

#include "console/print_spooler.h"
#include "loop/startup.h"
#include "terminal/palette_setting.h"

namespace quilm {

// Returns the exit status: 0 after Quit, 129 when the console was closed (as a hang-up ends
// the program on Linux), 1 after a failure. Throws ConsoleUnusable when there is no console.
int RunInConsole(const StartRequest& request, const std::optional<PrintCommandChoice>& printCommand,
                 PaletteChoice palette);

}  // namespace quilm
