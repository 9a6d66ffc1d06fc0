// Resizing the terminal: below 80x25 quilm asks for room and waits; back at 80x25, or larger,
// the screen comes back whole and the session goes on where it was.
#include <gtest/gtest.h>

#include <optional>

#include "e2e/quilm_terminal.h"

namespace quilm::e2e {
namespace {

// The first cell of `shown` (offset by rows and columns) that does not look like `expected`.
std::optional<CellPosition> FirstDifference(const CapturedScreen& shown,
                                            const CapturedScreen& expected, int rowOffset,
                                            int columnOffset) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            if (!LookTheSame(shown.At(row + rowOffset, column + columnOffset),
                             expected.At(row, column))) {
                return CellPosition{row, column};
            }
        }
    }
    return std::nullopt;
}

// Waits until the screen looks as it did before, so a frame still being drawn is not judged.
void WaitForSameScreen(QuilmTerminal& t, const CapturedScreen& before, int rowOffset,
                       int columnOffset) {
    try {
        t.WaitUntil(
            [&](const CapturedScreen& s) {
                return !FirstDifference(s, before, rowOffset, columnOffset).has_value();
            },
            "the screen as it was");
    } catch (const WaitTimedOut& timedOut) {
        const CapturedScreen shown = t.Capture();
        const auto at = FirstDifference(shown, before, rowOffset, columnOffset);
        if (!at) return;
        ADD_FAILURE() << shown.Describe(at->row + rowOffset, at->column + columnOffset) << " was "
                      << before.Describe(at->row, at->column) << "; " << timedOut.what();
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
    const CapturedScreen small = t.WaitUntil(
        [](const CapturedScreen& s) { return !s.Contains(kMenuBar) && s.Contains("80"); },
        "a request for at least 80x25");
    EXPECT_TRUE(small.Contains("25")) << small.Dump();

    t.Resize(80, 25);
    WaitForSameScreen(t, before, 0, 0);

    t.Press("Up");  // the session goes on
    t.WaitForMarkerOnRow(3);
    t.Press("Down");
    t.WaitForMarkerOnRow(4);

    t.Resize(100, 30);
    const CellPosition menu =
        *t.WaitUntil([](const CapturedScreen& s) { return s.Find(kMenuBar).has_value(); },
                     "the larger screen")
             .Find(kMenuBar);
    const int rowOffset = menu.row - 23;
    const int columnOffset = menu.column - 1;
    WaitForSameScreen(t, before, rowOffset, columnOffset);
    const CapturedScreen large = t.Capture();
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
