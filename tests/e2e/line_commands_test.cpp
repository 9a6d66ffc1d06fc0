// A user's session of typing lines and rearranging them: Edit, Insert, Delete, Blank, Move and
// Copy, each seen as the terminal shows it.
#include <gtest/gtest.h>

#include "e2e/quilm_terminal.h"

namespace quilm::e2e {
namespace {

// Drives the editor by its command keys, where a step builds on the list left by the one before.
// The tests wait for a question, a marker or the new list before going on, since a key sent early
// could be taken by the wrong prompt. Line n of the list stands on screen row n + 2, which links
// the marker rows to the line numbers.
TEST(LineCommands, TypingThenInsertingDeletingAndBlankingLines) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    t.Press("e");
    // The blink at column 6 shows that the field is open; letters typed before that could be read
    // as commands.
    t.WaitUntil([](const CapturedScreen& s) { return s.At(20, 6).blink; }, "the edit field");
    t.Type("Buy milk");
    const CapturedScreen field = t.WaitForText("Buy milk");
    // Eight characters from column 6 fill columns 6 to 13, so the cursor stands on 14.
    EXPECT_TRUE(field.At(20, 14).blink) << "the field's cursor follows the typing";
    EXPECT_FALSE(field.At(20, 13).blink);
    EXPECT_TRUE(ShowsColours(field, 20, 14, 15, 0)) << "cursor cell colours";
    EXPECT_TRUE(ShowsColours(field, 20, 6, 15, 3)) << "field text in the information colours";
    t.Press("Enter");
    CapturedScreen screen = t.WaitForList({"Buy milk", ""});
    EXPECT_TRUE(ShowsColours(screen, 3, 8, 15, 7));
    EXPECT_EQ(screen.At(20, 6).glyph, " ") << "the edit box is gone";

    t.Press("Down");
    t.WaitForMarkerOnRow(4);
    t.TypeLine("Call \"Bob\" at 5");
    t.WaitForList({"Buy milk", "Call 'Bob' at 5", ""});

    t.Press("Up");
    t.WaitForMarkerOnRow(3);
    t.Press("i");  // line 99 is blank, so no question
    screen = t.WaitForList({"", "Buy milk", "Call 'Bob' at 5"});
    EXPECT_EQ(screen.Cells(4, 3, 7), "  2  ") << "line numbers stay with the rows";

    t.Press("d");  // a blank line goes without a question
    t.WaitForList({"Buy milk", "Call 'Bob' at 5", ""});

    t.Press("Down");
    t.WaitForMarkerOnRow(4);
    t.Press("d");
    t.WaitForText("Delete this line ?  (Y/N)");
    t.Press("n");
    t.WaitWhileText("Delete this line");
    t.WaitForList({"Buy milk", "Call 'Bob' at 5"});
    t.Press("d");
    t.WaitForText("Delete this line ?  (Y/N)");
    t.Press("y");
    t.WaitForList({"Buy milk", ""});

    t.Press("Up");
    t.WaitForMarkerOnRow(3);
    t.Press("b");
    t.WaitForText("Blank this line ?  (Y/N)");
    t.Press("Y");
    screen = t.WaitForList({""});
    EXPECT_EQ(screen.Cells(1, 23, 25), " 1 ");
}

TEST(LineCommands, MovingAndCopyingLinesByNumber) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    t.TypeLine("first");
    t.WaitForList({"first"});
    t.Press("Down");
    t.WaitForMarkerOnRow(4);
    t.TypeLine("second");
    t.WaitForList({"first", "second"});

    t.Press("m");  // the current line, 2, to line 1
    t.WaitForText("Move text to line ?");
    t.Type("1");
    t.Press("Enter");
    t.WaitForList({"second", "first", ""});

    t.Press("Down");
    t.WaitForMarkerOnRow(5);
    t.Press("c");  // line 1 into the current line, 3
    t.WaitForText("Copy from line ?");
    t.Type("1");
    t.Press("Enter");
    t.WaitForList({"second", "first", "second", ""});
}

}  // namespace
}  // namespace quilm::e2e
