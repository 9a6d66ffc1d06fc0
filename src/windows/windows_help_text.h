// --help on Windows: the parts of the terminal's help that hold there, with the console, the
// folders, cmd.exe and the printing and settings of Windows in place of the rest.
#pragma once

#include <string>

#include "terminal/command_line_texts.h"

namespace quilm::command_line {

inline const std::string kWindowsHelpAfterUsage =
    std::string(
        "\n"
        "Quilmander is a full-screen list editor for the console: one list of 99 lines\n"
        "of 70 characters on an 80x25 screen. Start it in the folder that holds your\n"
        "lists; with NAME it opens the list NAME (the file NAME.QLM) once the title\n"
        "screen is closed. NAME may end in .QLM and may have a folder (lists\\shop1):\n"
        "then that folder holds the lists Open and Save use for the run.\n\n") +
    kHelpKeys + kHelpListOptions +
    "                     print through CMD, run by cmd.exe, each printout on its input\n" +
    kHelpOtherOptions +
    "Printouts go to the Windows default printer as a raw job, or to the printer\n"
    "QUILM_PRINTER names (QUILM_PRINTER=LPT1.PRN: the printer port itself), unless a print\n"
    "command is chosen: --print-command, else QUILM_PRINT_COMMAND. They are in UTF-8;\n"
    "QUILM_PRINT_CHARSET=CP437 sends their bytes as they are.\n\n" +
    "Settings are read from QUILM.CFG in the working folder, else from\n"
    "%APPDATA%\\quilm\\QUILM.CFG; QUILM_PALETTE=terminal keeps the console's own colours.\n\n" +
    kHelpOptionValues;

}  // namespace quilm::command_line
