// In a real terminal: a typed double quote is stored as an apostrophe, and the Quit question
// keeps the program running on Esc and ends it, terminal given back, on yes.
#include <gtest/gtest.h>

#include "e2e/quilm_terminal.h"

namespace quilm::e2e {
namespace {

TEST(LineEditingInTerminal, TypedQuotesAreStoredAsApostrophes) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    t.TypeLine("Buy \"milk\"");
    const CapturedScreen edited = t.WaitForList({"Buy 'milk'"});
    EXPECT_EQ(edited.Cells(3, 8, 17), "Buy 'milk'") << edited.Dump();
}

TEST(LineEditingInTerminal, EscAtQuitQuestionKeepsRunningAndYesEndsIt) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    t.Press({"q", "Q"});
    t.WaitForText("QUIT?  (Y/N)");
    t.Press("Escape");
    t.WaitWhileText("QUIT?");
    t.Press({"q", "Y"});
    EXPECT_EQ(t.WaitForExit(), 0);
    ExpectTerminalGivenBack(t);
}

}  // namespace
}  // namespace quilm::e2e
