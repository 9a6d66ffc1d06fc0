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

constexpr PlacedText kHelpPrompt{20, 33, "Press a key ... "};

// Rows 4-15 from column 10, one command each; trailing blanks belong to the texts.
constexpr std::array<const char*, 12> kHelpLines = {
    "NEW     - Clear the current list for new text entry ",
    "OPEN    - Load a file from disk ",
    "EDIT    - Edit or enter text at the current line ",
    "INSERT  - Insert a new line at the current cursor position ",
    "DELETE  - Delete the line at the current cursor position",
    "MOVE    - Move the current line to another position ",
    "COPY    - Copy a specified line to the current cursor position",
    "BLANK   - Blank the line at the current cursor position",
    "PRINT   - Print the current list",
    "SAVE    - Save the current list to disk ",
    "SETUP   - Set the system colours and default parameters",
    "QUIT    - Exit to DOS",
};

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
    for (int i = 0; i < static_cast<int>(kHelpLines.size()); ++i) {
        screen.PrintLineAt(4 + i, 10, kHelpLines[i]);
    }
    screen.PrintLineAt(kHelpPrompt);
    screen.ParkCursorAfter(kHelpPrompt);
    // Any key leaves, extended keys included; it is used up and not stored in KeyPressed.
    WaitForKey(program.console.keyboard);
    return EntryPoint::ResetScreen;
}

}  // namespace quilm
