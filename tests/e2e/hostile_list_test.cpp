// A list file from elsewhere holding escape sequences and control bytes: opened, every byte is
// shown as its glyph, and the terminal itself (its screen, title, modes, character set) is
// left exactly as it was.
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "e2e/quilm_terminal.h"

namespace quilm::e2e {
namespace {

// Clear screen, set the window title, a C1 introducer, shift out to the line-drawing set, DEL,
// backspace, bell, a cursor move: none may reach the terminal as a control.
const std::string kHostile =
    "\x1b[2J\x1b]0;owned\x07|\x9b"
    "31m|\x0e|\x7f|\x08|\x1b[10;10H|\x1b(0|\x1b[?25h|end";

TEST(HostileListFile, ShowsGlyphsAndChangesNothingElse) {
    QuilmTerminal t;
    std::string file = "\"" + kHostile + std::string(70 - kHostile.size(), ' ') + "\"\r\n";
    for (int line = 2; line <= 99; ++line) file += "\"" + std::string(70, ' ') + "\"\r\n";
    t.directory().Write("EVIL.QLM", file);
    const CapturedScreen before = t.StartAtMainScreen();
    const std::string title = t.Format("#{pane_title}");
    const std::string modes = t.Format("#{cursor_flag}#{alternate_on}#{keypad_cursor_flag}");

    t.Press("o");
    t.AnswerName("Open ...  filename ?", "EVIL");
    const std::string shown = ToUtf8(kHostile) + std::string(70 - kHostile.size(), ' ');
    // The whole frame: the opened line, and the menu bar drawn after every other row.
    const CapturedScreen opened = t.WaitUntil(
        [&](const CapturedScreen& s) {
            return s.Contains("Using EVIL") && s.Row(23) == kMenuBar &&
                   QuilmTerminal::TextOnRow(s, 3) == shown;
        },
        "the opened list with its glyphs");
    for (int column = 8; column <= 77; ++column) {
        EXPECT_TRUE(ShowsColours(opened, 3, column, 15, 7)) << "column " << column;
    }
    for (int row = 2; row <= 25; ++row) {
        if (row == 3) continue;
        EXPECT_EQ(opened.Row(row), before.Row(row)) << "row " << row;
    }
    EXPECT_EQ(t.Format("#{pane_title}"), title);
    EXPECT_EQ(t.Format("#{cursor_flag}#{alternate_on}#{keypad_cursor_flag}"), modes);

    t.Press("Down");
    t.TypeLine("plain qx text");  // q and x are line-drawing glyphs in the shifted set
    t.WaitUntil(
        [](const CapturedScreen& s) {
            return s.Row(23) == kMenuBar &&
                   QuilmTerminal::TextOnRow(s, 4) == ListLine("plain qx text");
        },
        "the typed line in plain letters");
}

}  // namespace
}  // namespace quilm::e2e
