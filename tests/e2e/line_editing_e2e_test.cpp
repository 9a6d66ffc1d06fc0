// In a real terminal: type a line, see it in the list, quit with yes, and get the terminal back.
#include <gtest/gtest.h>

#include "e2e/terminal_session.h"

namespace quilm::e2e {
namespace {

// Past the title screen, if there is one, to the main screen.
void ReachMainScreen(TerminalSession& terminal) {
    const CapturedScreen first = terminal.WaitUntil(
        [](const CapturedScreen& s) { return s.Contains("Press a key") || s.Contains("Using new file"); },
        "the title screen or the main screen");
    if (!first.Contains("Using new file")) terminal.Press("Enter");
    terminal.WaitForText("Using new file");
}

TEST(LineEditingInTerminal, EditThenQuitGivesTerminalBack) {
    TerminalSession terminal;
    terminal.Start(QUILM_BINARY);
    ReachMainScreen(terminal);

    terminal.Press("e");
    terminal.WaitUntil([](const CapturedScreen& s) { return s.Cells(19, 4, 6) == "┌──"; }, "the edit box");
    terminal.Type("Buy \"milk\"");
    terminal.Press("Enter");
    const CapturedScreen edited = terminal.WaitForText("Buy 'milk'");
    EXPECT_EQ(edited.Cells(3, 8, 17), "Buy 'milk'") << edited.Dump();

    terminal.Press("q");
    terminal.WaitForText("QUIT?  (Y/N)");
    terminal.Press("Y");
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_TRUE(terminal.TermiosGivenBack());
    EXPECT_EQ(terminal.Format("#{alternate_on}"), "0");
    EXPECT_EQ(terminal.Format("#{cursor_flag}"), "1");
}

TEST(LineEditingInTerminal, EscAtQuitQuestionKeepsRunning) {
    TerminalSession terminal;
    terminal.Start(QUILM_BINARY);
    ReachMainScreen(terminal);
    terminal.Press({"q", "Q"});
    terminal.WaitForText("QUIT?  (Y/N)");
    terminal.Press("Escape");
    terminal.WaitWhileText("QUIT?");
    terminal.Press({"q", "y"});
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

}  // namespace
}  // namespace quilm::e2e
