// In a real terminal: save a list, quit, start again, open it, move a line and print it.
#include <gtest/gtest.h>

#include "e2e/terminal_session.h"

namespace quilm::e2e {
namespace {

void ReachMainScreen(TerminalSession& terminal) {
    const CapturedScreen first = terminal.WaitUntil(
        [](const CapturedScreen& s) { return s.Contains("Press a key") || s.Contains("Using new file"); },
        "the title screen or the main screen");
    if (!first.Contains("Using new file")) terminal.Press("Enter");
    terminal.WaitForText("Using new file");
}

void TypeLine(TerminalSession& terminal, const std::string& text) {
    terminal.Press("e");
    terminal.WaitUntil([](const CapturedScreen& s) { return s.Cells(19, 4, 6) == "┌──"; }, "the edit box");
    terminal.Type(text);
    terminal.Press("Enter");
    terminal.WaitForText(text);
    terminal.Press("Down");
}

// The name field offers the default name in overtype mode: cleared with Delete, then typed.
void TypeName(TerminalSession& terminal, const std::string& name) {
    for (int i = 0; i < 8; ++i) terminal.Press("DC");
    terminal.Type(name);
    terminal.Press("Enter");
}

void QuitWithYes(TerminalSession& terminal) {
    terminal.Press("q");
    terminal.WaitForText("QUIT?  (Y/N)");
    terminal.Press("y");
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

TEST(ListFilesInTerminal, SaveQuitOpenMoveAndPrint) {
    std::string saved;
    {
        TerminalSession terminal;
        terminal.Start(QUILM_BINARY);
        ReachMainScreen(terminal);
        for (const char* text : {"one", "two", "three"}) TypeLine(terminal, text);
        terminal.Press("s");
        terminal.WaitForText("Save as...   ?");
        TypeName(terminal, "shop");
        terminal.WaitWhileText("Save as");
        QuitWithYes(terminal);
        saved = terminal.directory().Read("SHOP.QLM");
        ASSERT_EQ(saved.size(), 7326u);
    }
    TerminalSession terminal;
    terminal.directory().Write("SHOP.QLM", saved);
    terminal.Start(QUILM_BINARY);
    ReachMainScreen(terminal);
    terminal.Press("o");
    terminal.WaitForText("Open ...  filename ?");
    TypeName(terminal, "shop");
    const CapturedScreen opened = terminal.WaitUntil(
        [](const CapturedScreen& s) { return s.Cells(5, 8, 12) == "three"; }, "the opened list");
    EXPECT_NE(opened.Row(1).find("Using shop    "), std::string::npos) << opened.Dump();

    terminal.Press("m");  // line 1 to line 3
    terminal.WaitForText("Move text to line ?");
    terminal.Type("3");
    terminal.Press("Enter");
    const CapturedScreen moved =
        terminal.WaitUntil([](const CapturedScreen& s) { return s.Cells(5, 8, 10) == "one"; }, "the moved line");
    EXPECT_EQ(moved.Cells(3, 8, 10), "two") << moved.Dump();

    terminal.Press("p");
    terminal.WaitForText("Print this list ?  (Y/N)");
    terminal.Press("y");
    terminal.WaitUntil(
        [](const CapturedScreen& s) { return !s.Contains("Print this list") && !s.Contains("Printing"); },
        "the list window back after printing");
    const std::string printed = terminal.directory().Read("LPT1.PRN");
    EXPECT_NE(printed.find("   shop      on  "), std::string::npos);
    EXPECT_NE(printed.find("  1 two"), std::string::npos);
    EXPECT_NE(printed.find("  3 one"), std::string::npos);
    QuitWithYes(terminal);
}

}  // namespace
}  // namespace quilm::e2e
