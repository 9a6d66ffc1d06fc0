// The line commands inside the running program: boxes shown, then removed by the redraw.
#include <gtest/gtest.h>

#include "console/keys.h"
#include "support/fixtures.h"
#include "support/headless.h"

namespace quilm::test {
namespace {

// What list row `row` shows for line `n` holding `text`.
std::string ListRow(int n, const std::string& text, bool marker = false) {
    // Right-aligns the number in three columns: 3 gives "  3" and 42 gives " 42".
    std::string number = n < 10 ? "  " + std::to_string(n) : " " + std::to_string(n);
    // Adds up to the 80 columns of the screen: 1 + 1 + 3 + 2 + 70 + 2 + 1. The padding counts
    // bytes, so `text` must be ASCII and at most 70 long.
    return "│" + std::string(marker ? "►" : " ") + number + "  " + text +
           std::string(70 - text.size(), ' ') + "  │";
}

TEST(LineCommandsOnScreen, EditShowsBoxThenRedrawsWholeScreen) {
    Headless h;
    h.Press({key::Down, key::Down, "e"});
    EXPECT_EQ(CellsUtf8(h.screen(), 19, 4, 6), "┌──");
    h.Type("Buy \"milk\"");
    EXPECT_EQ(CellsUtf8(h.screen(), 20, 6, 15), "Buy \"milk\"");
    // Ins changes no text here; it switches the field to overwriting, which the top row must still
    // show after the redraw.
    h.Press({key::Ins, key::Enter});
    EXPECT_EQ(h.Row(5), ListRow(3, "Buy 'milk'", true));
    EXPECT_EQ(h.Row(21), "│" + std::string(78, ' ') + "│");
    EXPECT_EQ(h.Row(22), "└" + Times(78, "─") + "┘");
    EXPECT_EQ(h.At(22, 6).foreground, 15);  // border colours again, not the shadow's
    EXPECT_EQ(CellsUtf8(h.screen(), 1, 58, 60), "Ovr");
    EXPECT_EQ(h.state().CurrentLine, 3);
}

TEST(LineCommandsOnScreen, QuestionBoxGoneAfterAnswer) {
    Headless h;
    h.Press("e");
    h.Type("first");
    h.Press({key::Enter, "d"});
    EXPECT_EQ(CellsUtf8(h.screen(), 11, 27, 51), "Delete this line ?  (Y/N)");
    EXPECT_EQ(h.At(11, 60).foreground, 7);  // the shadow
    EXPECT_EQ(h.At(11, 60).background, 0);
    // Neither key is an answer, so the question has to stay, and Down must not move the list.
    h.Press({"x", key::Down});
    EXPECT_EQ(CellsUtf8(h.screen(), 11, 27, 51), "Delete this line ?  (Y/N)");
    h.Press("y");
    EXPECT_EQ(h.Row(3), ListRow(1, "", true));
    for (int row = 10; row <= 13; ++row) EXPECT_EQ(h.Row(row), ListRow(row - 2, "")) << row;
}

TEST(LineCommandsOnScreen, InsertPushesLinesDownOnScreen) {
    Headless h;
    h.Press("e");
    h.Type("top");
    h.Press({key::Enter, "i"});
    EXPECT_EQ(h.Row(3), ListRow(1, "", true));
    EXPECT_EQ(h.Row(4), ListRow(2, "top"));
    EXPECT_EQ(CellsUtf8(h.screen(), 10, 20, 21), "  ");  // no box
}

TEST(LineCommandsOnScreen, NewResetsWindowAndNameButNotEntryMode) {
    Headless h;
    h.Begin();
    h.state().ListName = "GROCERY";
    // Line 50 with the window at 40: two pages down, then down to row 11.
    h.Press({key::PgDn, key::PgDn});
    h.state().TopLine = 40;
    h.Press(std::vector<std::string>(10, key::Down));
    ASSERT_EQ(h.state().CurrentLine, 50);
    // Ins leaves the mode at "Ovr", the setting that New must not reset.
    h.Press({"e", key::Ins, "z", key::Enter});
    h.Press("n");
    EXPECT_EQ(CellsUtf8(h.screen(), 11, 28, 51), "Abandon this list? (Y/N)");
    h.Press("Y");
    EXPECT_EQ(h.Row(3), ListRow(1, "", true));
    EXPECT_EQ(h.Row(20), ListRow(18, ""));
    EXPECT_EQ(h.At(13, 2).character, ' ');
    EXPECT_EQ(CellsUtf8(h.screen(), 1, 58, 77), "Ovr   Using new file");
    EXPECT_EQ(CellsUtf8(h.screen(), 1, 23, 27), " 1   ");
    EXPECT_EQ(h.state().EntryMode, "Ovr");
}

TEST(LineCommandsOnScreen, NewAnsweredNoKeepsEverything) {
    Headless h;
    // "N" is the New command here, not an answer; Esc is what refuses the question.
    h.Press({"e", "a", key::Enter, key::Down, "N", key::Esc});
    EXPECT_EQ(h.Row(3), ListRow(1, "a"));
    EXPECT_EQ(h.Row(4), ListRow(2, "", true));
    EXPECT_EQ(h.Row(11), ListRow(9, ""));
}

}  // namespace
}  // namespace quilm::test
