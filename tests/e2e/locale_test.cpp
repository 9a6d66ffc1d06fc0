// In a locale that is not UTF-8 quilm sends no UTF-8 at all: boxes come from the terminal's
// line-drawing set, other glyphs from readable ASCII stand-ins, and colours and blink as ever.
#include <gtest/gtest.h>

#include "e2e/quilm_terminal.h"

namespace quilm::e2e {
namespace {

// Every cell is plain ASCII or a line-drawing cell: nothing the terminal would show as mojibake.
void ExpectOnlyAsciiAndLineDrawing(const CapturedScreen& screen) {
    for (int row = 1; row <= screen.Rows(); ++row) {
        for (int column = 1; column <= 80; ++column) {
            const TerminalCell& cell = screen.At(row, column);
            const bool ascii = cell.glyph.size() == 1 && cell.glyph[0] >= 32 && cell.glyph[0] < 127;
            ASSERT_TRUE(ascii || cell.lineDrawing) << screen.Describe(row, column);
        }
    }
}

TEST(PlainLocale, BoxesFromTheLineDrawingSetAndAsciiStandIns) {
    QuilmTerminal t;
    t.SetEnvironment({"LANG=C", "LC_ALL=C"});
    t.StartQuilm();
    const CapturedScreen title = t.WaitForText(kPressAKey);
    ExpectOnlyAsciiAndLineDrawing(title);
    EXPECT_NE(title.Cells(3, 9, 72), std::string(64, ' ')) << "no banner:\n" << title.Dump();
    EXPECT_TRUE(ShowsColours(title, 3, 9, 12, 0));

    t.Press("Enter");
    const CapturedScreen main = t.WaitForText(kMenuBar);
    ExpectOnlyAsciiAndLineDrawing(main);
    EXPECT_EQ(main.Cells(2, 1, 2), "\u250C\u2500");
    EXPECT_EQ(main.At(2, 80).glyph, "\u2510");
    EXPECT_EQ(main.At(12, 1).glyph, "\u2502");
    EXPECT_EQ(main.At(22, 80).glyph, "\u2518");
    EXPECT_EQ(main.At(1, 29).glyph, "\u2502");
    EXPECT_NE(main.At(3, 2).glyph, " ") << "a visible marker";
    EXPECT_TRUE(main.At(3, 2).blink);
    EXPECT_TRUE(ShowsColours(main, 1, 35, 15, 0));

    t.TypeLine("plain text");
    const CapturedScreen typed = t.WaitForList({"plain text"});
    ExpectOnlyAsciiAndLineDrawing(typed);
}

}  // namespace
}  // namespace quilm::e2e
