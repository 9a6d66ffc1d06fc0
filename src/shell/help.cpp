// The help page: the twelve commands in menu order, one line each, until a key is pressed.
#include <array>

#include "shell/entry_point.h"
#include "shell/main_screen.h"
#include "shell/program.h"

namespace quilm {
namespace {

// "HELP" stands at columns 38-41 of the 80-column title row.
const Text kHelpTitle =
    "                                     HELP                                       ";

constexpr std::array<PlacedText, 12> kHelpLines = {{
    {4, 10, "NEW     - Clear the current list for new text entry "},
    {5, 10, "OPEN    - Load a file from disk "},
    {6, 10, "EDIT    - Edit or enter text at the current line "},
    {7, 10, "INSERT  - Insert a new line at the current cursor position "},
    {8, 10, "DELETE  - Delete the line at the current cursor position"},
    {9, 10, "MOVE    - Move the current line to another position "},
    {10, 10, "COPY    - Copy a specified line to the current cursor position"},
    {11, 10, "BLANK   - Blank the line at the current cursor position"},
    {12, 10, "PRINT   - Print the current list"},
    {13, 10, "SAVE    - Save the current list to disk "},
    {14, 10, "SETUP   - Set the system colours and default parameters"},
    {15, 10, "QUIT    - Exit to DOS"},
}};

constexpr PlacedText kHelpPrompt{20, 33, "Press a key ... "};

}  // namespace

EntryPoint HelpCommand(Program& program) {
    Screen& screen = program.screen();
    const Configuration& c = program.config();
    screen.SetColour(0, 0);
    screen.ClearScreen();
    ClearMainArea(program);
    DrawFrame(program);
    screen.SetColour(c.TitleTextFg, c.TitleMenuBg);
    screen.PrintLineAt(1, 1, kHelpTitle);
    screen.SetColour(c.MainTextFg, c.MainTextBg);
    for (const PlacedText& line : kHelpLines) screen.PrintLineAt(line);
    screen.PrintLineAt(kHelpPrompt);
    // Any key leaves, extended keys included; it is used up and not stored in KeyPressed.
    WaitForKey(program.console.keyboard);
    return EntryPoint::ResetScreen;
}

}  // namespace quilm
