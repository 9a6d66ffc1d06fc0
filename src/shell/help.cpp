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

struct HelpLine {
    int row;
    const char* text;  // trailing blanks belong to the text
};

constexpr int kHelpColumn = 10;

constexpr std::array<HelpLine, 12> kHelpLines = {{
    {4, "NEW     - Clear the current list for new text entry "},
    {5, "OPEN    - Load a file from disk "},
    {6, "EDIT    - Edit or enter text at the current line "},
    {7, "INSERT  - Insert a new line at the current cursor position "},
    {8, "DELETE  - Delete the line at the current cursor position"},
    {9, "MOVE    - Move the current line to another position "},
    {10, "COPY    - Copy a specified line to the current cursor position"},
    {11, "BLANK   - Blank the line at the current cursor position"},
    {12, "PRINT   - Print the current list"},
    {13, "SAVE    - Save the current list to disk "},
    {14, "SETUP   - Set the system colours and default parameters"},
    {15, "QUIT    - Exit to DOS"},
}};

const Text kHelpPrompt = "Press a key ... ";
constexpr int kPromptRow = 20;
constexpr int kPromptColumn = 33;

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
    for (const HelpLine& line : kHelpLines) screen.PrintLineAt(line.row, kHelpColumn, line.text);
    screen.PrintLineAt(kPromptRow, kPromptColumn, kHelpPrompt);
    // Any key leaves, extended keys included; it is used up and not stored in KeyPressed.
    WaitForKey(program.console.keyboard);
    return EntryPoint::ResetScreen;
}

}  // namespace quilm
