// The whole run of the editor on the real terminal, from taking it over to giving it back.
#pragma once

#include <optional>

#include "console/print_spooler.h"
#include "loop/startup.h"
#include "terminal/terminfo_terminal.h"

namespace quilm {

struct Ending {
    int status = 0;  // the exit status
    int signal = 0;  // a stop signal to end by once everything is cleaned up, or 0
};

// Throws TerminalUnusable when the terminal cannot show the screen, and any other failure to
// start (too few descriptors, too little memory) as it comes, with the terminal given back.
// Once the program runs, every failure ends it here. Printouts go to the print command when one
// is chosen, to LPT1.PRN otherwise.
Ending RunInTerminal(const StartRequest& request,
                     const std::optional<PrintCommandChoice>& printCommand, PaletteChoice palette);

}  // namespace quilm
