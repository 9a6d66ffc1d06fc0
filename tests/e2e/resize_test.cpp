// Resizing the terminal: below 80x25 quilm asks for room and waits; back at 80x25, or larger,
// the screen comes back whole and the session goes on where it was.
#include <gtest/gtest.h>

#include "e2e/quilm_terminal.h"

namespace quilm::e2e {
namespace {

void ExpectSameCells(const CapturedScreen& shown, const CapturedScreen& expected, int rowOffset,
                     int columnOffset) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const TerminalCell& a = shown.At(row + rowOffset, column + columnOffset);
            const TerminalCell& b = expected.At(row, column);
            ASSERT_TRUE(LookTheSame(a, b))
                << shown.Describe(row + rowOffset, column + columnOffset) << " was "
                << expected.Describe(row, column) << "; the screen:\n"
                << shown.Dump();
        }
    }
}

TEST(Resize, SmallerAsksForRoomAndTheScreenComesBackWhole) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    t.TypeLine("still here");
    t.WaitForList({"still here"});
    t.Press("Down");
    const CapturedScreen before = t.WaitForMarkerOnRow(4);

    t.Resize(70, 20);
    const CapturedScreen small =
        t.WaitUntil([](const CapturedScreen& s) { return !s.Contains(kMenuBar) && s.Contains("80"); },
                    "a request for at least 80x25");
    EXPECT_TRUE(small.Contains("25")) << small.Dump();

    t.Resize(80, 25);
    ExpectSameCells(t.WaitForMarkerOnRow(4), before, 0, 0);

    t.Press("Up");  // the session goes on
    t.WaitForMarkerOnRow(3);
    t.Press("Down");
    t.WaitForMarkerOnRow(4);

    t.Resize(100, 30);
    const CapturedScreen large = t.WaitUntil(
        [](const CapturedScreen& s) { return s.Find(kMenuBar).has_value(); }, "the larger screen");
    const CellPosition menu = *large.Find(kMenuBar);
    const int rowOffset = menu.row - 23;
    const int columnOffset = menu.column - 1;
    ExpectSameCells(large, before, rowOffset, columnOffset);
    for (int row = 1; row <= 30; ++row) {
        for (int column = 1; column <= 100; ++column) {
            const bool inside = row > rowOffset && row <= rowOffset + 25 && column > columnOffset &&
                                column <= columnOffset + 80;
            if (inside) continue;
            EXPECT_EQ(large.At(row, column).glyph, " ") << row << "," << column;
        }
    }
}

}  // namespace
}  // namespace quilm::e2e
