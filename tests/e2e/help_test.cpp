// F1 shows the help page over the whole screen; any key brings the main screen back whole,
// with the cursor on the line it was on.
#include <gtest/gtest.h>

#include "e2e/quilm_terminal.h"

namespace quilm::e2e {
namespace {

TEST(HelpPage, ShownByF1AndLeftByAnyKey) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    t.Press({"Down", "Down"});
    const CapturedScreen before = t.WaitForMarkerOnRow(5);

    t.Press("F1");
    const CapturedScreen help = t.WaitForText("Press a key ... ");
    EXPECT_EQ(help.Cells(1, 38, 41), "HELP");
    EXPECT_TRUE(ShowsColours(help, 1, 38, 15, 0));
    EXPECT_EQ(help.Cells(4, 10, 61), "NEW     - Clear the current list for new text entry ");
    EXPECT_EQ(help.Cells(15, 10, 30), "QUIT    - Exit to DOS");
    EXPECT_TRUE(ShowsColours(help, 4, 10, 15, 7));
    EXPECT_EQ(help.Cells(2, 1, 2), "\xE2\x94\x8C\xE2\x94\x80") << "the frame";
    EXPECT_FALSE(help.Contains(kMarker)) << "no cursor marker on the help page";
    EXPECT_EQ(help.Row(23), std::string(80, ' ')) << "no menu bar";

    t.Press("Escape");
    const CapturedScreen back = t.WaitForMarkerOnRow(5);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(back.Row(row), before.Row(row)) << "row " << row;
    EXPECT_EQ(back.Cells(1, 23, 25), " 3 ");
}

}  // namespace
}  // namespace quilm::e2e
