// The main screen as it first comes up.
#include <gtest/gtest.h>

#include "console/keys.h"
#include "support/headless.h"

namespace quilm::test {
namespace {

TEST(MainScreen, FirstScreenInDefaultColours) {
    Headless h;
    h.Begin();
    EXPECT_EQ(h.Row(1), " F1  Help         Line 1    │     QUILMANDER !     │     Ins   Using new file   ");
    EXPECT_EQ(h.Row(2), "┌" + [] { std::string s; for (int i = 0; i < 78; ++i) s += "─"; return s; }() + "┐");
    EXPECT_EQ(CellsUtf8(h.screen(), 3, 1, 10), "│►  1     ");
    EXPECT_EQ(h.Row(23), "  New  Open  Edit  Insert  Delete  Move  Copy  Blank  Print  Save  Setup  Quit  ");
    EXPECT_EQ(h.At(3, 2), (Cell{16, 15, 7, true}));
    EXPECT_EQ(h.At(23, 70), (Cell{'t', 15, 0, false}));
    EXPECT_EQ(h.At(23, 68), (Cell{'S', 7, 0, false}));
    EXPECT_EQ(h.At(24, 1), (Cell{' ', 0, 0, false}));
}

TEST(MainScreen, DownMovesTheMarker) {
    Headless h;
    h.Press(key::Down);
    EXPECT_EQ(h.At(3, 2).character, ' ');
    EXPECT_EQ(h.At(4, 2).character, 16);
    EXPECT_EQ(h.state().CurrentLine, 2);
}

}  // namespace
}  // namespace quilm::test
